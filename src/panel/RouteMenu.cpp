#include "RouteMenu.h"

#include "BoardSession.h"
#include "CloseBoxOnly.h"
#include "DialogRunner.h"
#include "DigitList.h"
#include "GraphicalButton.h"
#include "GtfsImportDialog.h"
#include "OptionsView.h"
#include "PanelFrame.h"
#include "TripRunner.h"
#include "frmCtl.h"

#include <QMenu>
#include <QMessageBox>

RouteMenu::RouteMenu(frmCtl& panel, const OptionsView& options)
    : QObject(&panel),
      panel_(panel),
      options_(options),
      menu_(new QMenu(&panel))
{
    menu_->setObjectName(QStringLiteral("RouteMenu"));
    // The controls inside a frame leave the right button to the frame, so a
    // click anywhere on the entry area opens the menu. A disabled frame (the
    // display cleared) takes no click.
    for (PanelFrame* frame : panel_.Frame1) {
        frame->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(frame, &QWidget::customContextMenuRequested, this,
                [this, frame](const QPoint& pos) { Popup(frame->mapToGlobal(pos)); });
    }
}

void RouteMenu::Popup(const QPoint& globalPos)
{
    Rebuild();
    menu_->popup(globalPos);
}

void RouteMenu::Rebuild()
{
    menu_->clear();
    routes_ = RouteList::Read(options_.FareFolder());
    if (routes_.isEmpty())
        menu_->addAction(QString::fromUtf8(kNoRoutes))->setEnabled(false);
    for (const RouteListEntry& route : routes_) {
        const int number = route.number;
        menu_->addAction(RouteList::Caption(route), this, [this, number] { EnterRoute(number); });
    }
    menu_->addSeparator();
    TripRunner* runner = panel_.tripRunner();
    QAction* trip = menu_->addAction(QString::fromUtf8(TripRunner::kMenuCaption), runner, &TripRunner::Open);
    trip->setEnabled(!runner->TimetablePath().isEmpty());
    menu_->addAction(QString::fromUtf8(kImport), this, [this] { ImportFromGtfs(); });
}

void RouteMenu::ImportFromGtfs()
{
    GtfsImportDialog dialog(options_.FareFolder(), options_.AnnounceFolder(), &panel_);
    // What the board will show of a route depends on its pages.
    dialog.SetPageSettings(panel_.session().pageSettings());
    const int result = DialogRunner::Run(dialog);
    if (panel_.isVisible()) {
        panel_.raise();
        panel_.activateWindow();
    }
    if (result != QDialog::Accepted)
        return;
    const int number = dialog.importedNumber();
    EnterRoute(number);
    QStringList lines{QStringLiteral("%1 系統として取り込みました。リセットで走らせられます。").arg(number), QString()};
    lines += dialog.report();
    // A route taken in spite of its warnings keeps them in sight.
    QMessageBox done(dialog.warned() ? QMessageBox::Warning : QMessageBox::Information, QStringLiteral("カルテオ"),
                     lines.join(u'\n'), QMessageBox::Ok, &panel_);
    new CloseBoxOnly(done);
    DialogRunner::Run(done);
}

// For route 12 the keys pressed are 系統, 1, 2, 区間 and 1, and the route wheels go to 0 0 0 1 2.
// click() works on a hidden button, so the keypad is filled even while it is the frame behind; on
// a disabled button it does nothing.
void RouteMenu::EnterRoute(int number)
{
    if (number < 0 || number > RouteList::kMaxRoute)
        return;
    const QString digits = QString::number(number);
    const auto key = [this](int k) { panel_.CommandButton1[static_cast<size_t>(k)]->click(); };
    key(RouteEntry::kRouteKey);
    for (QChar d : digits)
        key(d.unicode() - u'0');
    key(RouteEntry::kSectionKey);
    key(1);

    // A wheel always shows a digit, so the number is written out to all
    // five (00012), which the reset reads as route 12.
    const QString wheels = digits.rightJustified(RouteEntry::kRouteLists, QLatin1Char('0'));
    for (int i = 0; i < RouteEntry::kRouteLists; ++i)
        panel_.List2[static_cast<size_t>(i)]->ChooseDigit(wheels[i].unicode() - u'0');
    // Padded like the route, so the last wheel takes the 1 and those before it 0.
    const QString section = QStringLiteral("1").rightJustified(RouteEntry::kSectionLists, QLatin1Char('0'));
    for (int i = 0; i < RouteEntry::kSectionLists; ++i)
        panel_.List3[static_cast<size_t>(i)]->ChooseDigit(section[i].unicode() - u'0');
}
