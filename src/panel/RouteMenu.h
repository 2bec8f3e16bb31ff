#pragma once

#include "RouteList.h"

#include <QObject>

class OptionsView;
class QMenu;
class QPoint;
class frmCtl;

// The console's route menu: a right-click on either entry frame (the keypad
// or the number wheels) lists the routes of the fare folder, and choosing
// one enters that route and section 1 as if it had been typed. The same
// menu imports a route from a GTFS feed.
class RouteMenu : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RouteMenu)

public:
    static constexpr const char* kNoRoutes = "運賃データ(*.hy3)がありません";
    static constexpr const char* kImport = "GTFSデータから取り込み...";

    // Attaches itself to the panel's two entry frames.
    RouteMenu(frmCtl& panel, const OptionsView& options);

    QMenu* menu() const { return menu_; }
    // The routes the menu was last filled with.
    const QList<RouteListEntry>& routes() const { return routes_; }

    // Fills the menu from the fare folder as it is now, then shows it.
    void Popup(const QPoint& globalPos);
    void Rebuild();

    // Route `number` and section 1 into both frames: 系統, the digits, 区間
    // and 1 on the keypad, and the wheels set to the same digits, each
    // through the same click as an operator's.
    void EnterRoute(int number);

    // "GTFSデータから取り込み...": the import dialog; a route it writes is
    // entered, and a box tells what was made of it.
    void ImportFromGtfs();

private:
    frmCtl& panel_;
    const OptionsView& options_;
    QMenu* menu_;
    QList<RouteListEntry> routes_;
};
