#include "Snapshot.h"

#include "BoardLayout.h"
#include "ChimeiCtl_DX.h"
#include "Clock.h"
#include "ColorRef.h"
#include "DialogRunner.h"
#include "Form1.h"
#include "GraphicalButton.h"
#include "KaruteoApp.h"
#include "SpeechEngine.h"
#include "frmCtl.h"
#include "frmOption.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>

namespace {

// The lamp test and every other pause are skipped; events still run, so
// everything the windows do on the way happens as it would.
class InstantClock final : public Clock {
public:
    InstantClock() { started_.start(); }
    void ProcessEvents() override { QCoreApplication::processEvents(); }
    void Sleep(int) override {}
    QDateTime Now() const override { return QDateTime::currentDateTime(); }
    qint64 MonotonicMs() const override { return started_.elapsed(); }

private:
    QElapsedTimer started_;
};

void Type(frmCtl& panel, int key, const QString& digits)
{
    panel.CommandButton1[size_t(key)]->click();
    for (const QChar digit : digits)
        panel.CommandButton1[size_t(digit.digitValue())]->click();
}

}  // namespace

namespace Snapshot {

QImage StillStrip(const ChimeiCtl_DX& strip)
{
    QImage picture(ChimeiCtl_DX::kWidth, ChimeiCtl_DX::kHeight, QImage::Format_RGB32);
    picture.fill(ColorRef::ToQColor(strip.BackColor()));
    QPainter painter(&picture);
    painter.drawImage(QPoint(0, ChimeiCtl_DX::kStripTop), strip.StripImage());
    return picture;
}

std::optional<QImage> Take(const SnapshotArgs& args, QString* resetMessage)
{
    InstantClock clock;
    KaruteoApp::Config config;
    config.clock = &clock;
    config.useSettingsFile = false;
    config.speech = [] { return std::unique_ptr<SpeechEngine>(); };
    KaruteoApp app(config);
    app.Start();

    frmCtl& panel = app.panel();
    app.options().Text2[0]->setText(args.fareFolder);
    if (args.lateNight && !panel.Check2->isChecked())
        panel.Check2->click();
    panel.Option4[size_t(args.backlight)]->click();

    Type(panel, 10, args.route);
    if (!args.section.isEmpty())
        Type(panel, 11, args.section);

    // The reset's refusals come as a message box, read here instead of shown.
    QStringList messages;
    {
        DialogRunner::Scoped answer([&](QDialog& dialog) {
            if (auto* box = qobject_cast<QMessageBox*>(&dialog))
                messages << box->text();
            return int(QDialog::Rejected);
        });
        panel.Command1[1]->click();
        if (messages.isEmpty()) {
            for (int i = 0; i < args.forward; ++i)
                panel.Command2[1]->click();
            for (int i = 0; i < args.back; ++i)
                panel.Command2[0]->click();
        }
    }
    if (!messages.isEmpty()) {
        if (resetMessage)
            *resetMessage = messages.join(QLatin1Char('\n'));
        return std::nullopt;
    }

    Form1& board = app.board();
    QImage picture = board.grab().toImage().convertToFormat(QImage::Format_RGB32);
    if (board.ChimeiCtl->IsScrolling()) {
        QPainter painter(&picture);
        painter.drawImage(BoardLayout::stopNameStrip.topLeft(), StillStrip(*board.ChimeiCtl));
    }
    if (args.scale > 1)
        picture = picture.scaled(picture.size() * args.scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    return picture;
}

}  // namespace Snapshot
