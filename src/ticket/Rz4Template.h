#pragma once

#include <QList>
#include <QString>

#include <optional>

// The values one drawing of a ticket may print, as the preview hands them in.
struct Rz4TicketValues {
    QString stopName;
    QString dateText;  // mm-dd-yyyy or yyyy/mm/dd, as the date rule gives it
    QString timeText;  // hh:mm:ss
    qint32 routeNumber = 0;
    qint16 ticketNumber = 0;
    qint16 dataIndex = 0;
    QString companyName;  // empty when no company is chosen
};

enum class Rz4FieldKind {
    Date,
    Year,
    Year2,
    Month,
    Day,
    Weekday,
    Time,
    Hour,
    Minute,
    Second,
    Route,
    Stop,
    Ticket,
    Index,
    Company,
};

// The capability a field needs the plug-in to declare.
enum class Rz4Capability { None, Date, Time, Route, Stop };
Rz4Capability CapabilityOf(Rz4FieldKind kind);
QString FieldName(Rz4FieldKind kind);

// "{ticket:Z02}": full-width, zero padding, at least two characters.
struct Rz4Field {
    Rz4FieldKind kind = Rz4FieldKind::Ticket;
    bool fullWidth = false;
    bool zeroPad = false;
    int width = 0;
};

// A text of a plug-in with fields in braces, parsed once when the plug-in is
// read and expanded at every drawing.
class Rz4Template {
public:
    static constexpr int kMaxWidth = 20;
    // A stop name, company, date or time prints at most this many
    // characters, so that a text's length is known when the plug-in is read.
    static constexpr int kMaxFieldText = 64;

    // The parsed template, or nothing with a message for the plug-in's author.
    static std::optional<Rz4Template> Parse(const QString& text, QString* error);

    // With `allFieldsEmpty`, tells whether the template has fields and every
    // one of them came out empty (a company line with no company chosen).
    QString Expand(const Rz4TicketValues& values, bool* allFieldsEmpty = nullptr) const;

    // The most characters Expand can give, whatever the values.
    int MaxLength() const;

    bool HasFields() const;
    QList<Rz4FieldKind> Fields() const;
    bool UsesFullWidth() const;
    // The fixed characters, for checking what a barcode can hold.
    QString Literals() const;

private:
    struct Segment {
        QString literal;
        std::optional<Rz4Field> field;
    };
    QList<Segment> m_segments;
};

// Half-width ASCII to the full-width forms (the space to the ideographic one).
QString ToFullWidth(const QString& text);
