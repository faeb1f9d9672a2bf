// The main menu and the accelerators of the frame, built from the menu and
// accelerator tables; items are found by their command ids.
#pragma once

#include <QPointer>
#include <map>
#include <string>
#include <vector>

class QAction;
class QMainWindow;
class QMenu;

namespace kvd {

class QtPlatform;

struct QtMenus {
    std::map<int, QPointer<QAction>> actions;  // item id -> action (submenu owners too)
    QPointer<QMenu> dialMenu;
};

// Builds the menu bar and the accelerators into the frame.
void BuildMainMenu(QMainWindow& frame, QtPlatform& platform, QtMenus& menus);

// A menu bar from a menu resource for another frame; its items post their
// ids to that frame's target.
void BuildFrameMenu(QMainWindow& frame, QtPlatform& platform, int menuId, int target);

// Replaces the dialing submenu's items by one per access name.
void FillDialMenu(QtPlatform& platform, QtMenus& menus, const std::vector<std::string>& names);

// The menus write mnemonics with "~"; Qt marks them with "&".
QString MenuText(const std::string& text);

}  // namespace kvd
