#pragma once

#include <QDialog>
#include <QStringList>

#include <memory>

class GtfsFeed;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

// "GTFSデータから取り込み": opens a GTFS or GTFS-JP feed (a .zip or a
// folder), lists its routes as `karuteo-gtfs routes` does, and converts the
// chosen one into N.hy3 in the fare folder and Ntp.csv in the announcement
// folder, N proposed from the route's short name and editable. Accepted once
// both files are written.
class GtfsImportDialog : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GtfsImportDialog)

public:
    // Columns of the route list, in the order of `karuteo-gtfs routes`.
    enum Column { RouteId, Number, ShortName, LongName, Direction, Trips, Stops, FirstStop, LastStop, kColumns };

    // Empty folders are the current folder, as for the reset.
    GtfsImportDialog(const QString& fareFolder, const QString& announceFolder, QWidget* parent = nullptr);
    ~GtfsImportDialog() override;

    // Reads the feed and lists its routes; on failure the list is empty and
    // the message line says why. Also what the two open buttons do.
    bool OpenFeed(const QString& path);

    // After acceptance: the route number written and what the conversion
    // reported (the summary lines, then its warnings).
    int importedNumber() const { return importedNumber_; }
    const QStringList& report() const { return report_; }

    QLineEdit* feedPath = nullptr;
    QPushButton* zipButton = nullptr;
    QPushButton* folderButton = nullptr;
    QTreeWidget* routeList = nullptr;
    QLineEdit* numberEdit = nullptr;
    QLabel* message = nullptr;
    QPushButton* importButton = nullptr;
    QPushButton* cancelButton = nullptr;

private:
    void ChooseZip();
    void ChooseFolder();
    void RouteChosen();
    void Import();
    void UpdateImportButton();

    QString fareFolder_;
    QString announceFolder_;
    std::unique_ptr<GtfsFeed> feed_;
    int importedNumber_ = 0;
    QStringList report_;
};
