/*
 * Builds menu bars and shortcuts from the resource tables and ties them to the window procedures.
 * Choosing an item or pressing its key posts WM_COMMAND for the event loop to deliver, while
 * highlighting an item or closing a menu sends its message at once. QtMenus keeps the main menu's
 * actions by command id, and the shortcuts and the dialing submenu work on that map. The shortcuts
 * hold a reference to it, so it must live as long as they do.
 */
#include "app/qt/QtMenus.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <set>

#include "app/qt/QtPlatform.h"
#include "resources/AcceleratorTable.h"
#include "resources/CommandIds.h"
#include "resources/MenuTable.h"

namespace kvd {

namespace {

// Function keys are mapped by their distance from F1: KEY_F1 + 4 becomes Qt::Key_F5. Other codes
// pass unchanged, which works where both sides agree, as for 'A', 0x41 in Qt too.
QKeySequence KeyOf(const Accelerator& a)
{
    int key = a.key >= KEY_F1 && a.key <= KEY_F12 ? Qt::Key_F1 + (a.key - KEY_F1) : a.key;
    int modifiers = 0;
    if (a.modifiers & MOD_SHIFT) modifiers |= Qt::SHIFT;
    if (a.modifiers & MOD_CTRL) modifiers |= Qt::CTRL;
    if (a.modifiers & MOD_ALT) modifiers |= Qt::ALT;
    return QKeySequence(key | modifiers);
}

void PostCommand(QtPlatform& platform, int id) { platform.Post(TGT_MAIN_FRAME, WM_COMMAND, id, 0); }

// Declared ahead because AddItem and AddItems call each other for nested submenus.
void AddItems(QMenu& menu, std::span<const MenuItem> items, QtPlatform& platform, QtMenus& menus);

void AddItem(QMenu& menu, const MenuItem& item, QtPlatform& platform, QtMenus& menus)
{
    if (item.kind == MenuItemKind::Separator) {
        menu.addSeparator();
        return;
    }
    QAction* action = nullptr;
    if (!item.submenu.empty()) {
        QMenu* sub = menu.addMenu(MenuText(item.text));
        AddItems(*sub, item.submenu, platform, menus);
        // The submenu's own action stands for its owner, so enabling or renaming by id works on it
        // as on a plain item.
        action = sub->menuAction();
        if (item.id == CMD_DIAL) menus.dialMenu = sub;
    } else {
        action = menu.addAction(MenuText(item.text));
        const int id = item.id;
        QObject::connect(action, &QAction::triggered, [&platform, id] { PostCommand(platform, id); });
    }
    const int id = item.id;
    QObject::connect(action, &QAction::hovered,
                     [&platform, id] { platform.Send(TGT_MAIN_CLIENT, WM_MENUSELECT, id, 0); });
    action->setEnabled(!item.disabled);
    menus.actions[item.id] = action;
}

void AddItems(QMenu& menu, std::span<const MenuItem> items, QtPlatform& platform, QtMenus& menus)
{
    for (const MenuItem& item : items) AddItem(menu, item, platform, menus);
    // Nested submenus come through here too, so closing one of them also sends WM_MENUEND.
    QObject::connect(&menu, &QMenu::aboutToHide, [&platform] { platform.Send(TGT_MAIN_CLIENT, WM_MENUEND, 0, 0); });
}

void AddAccelerators(QMainWindow& frame, QtPlatform& platform, QtMenus& menus)
{
    // A key listed twice belongs to its first entry.
    std::set<int> taken;
    for (const Accelerator& a : Accelerators()) {
        const QKeySequence keys = KeyOf(a);
        // The combined value holds key and modifiers, so F5 and Ctrl+F5 count as two keys.
        if (!taken.insert(keys[0].toCombined()).second) continue;
        auto* shortcut = new QShortcut(keys, &frame);
        shortcut->setContext(Qt::WindowShortcut);
        const int id = a.command;
        // The item's state is looked up at the key press, as it may have changed since the menu
        // was built. A command without a menu item is posted regardless.
        QObject::connect(shortcut, &QShortcut::activated, [&platform, &menus, id] {
            auto it = menus.actions.find(id);
            if (it != menus.actions.end() && it->second && !it->second->isEnabled()) return;
            PostCommand(platform, id);
        });
    }
}

}  // namespace

QString MenuText(const std::string& text)
{
    // Literal ampersands are doubled before the mnemonic is marked; the other way round the mark
    // itself would be doubled. "~Cut & Paste" becomes "&Cut && Paste".
    QString s = QString::fromStdString(text);
    s.replace('&', "&&");
    s.replace('~', '&');
    return s;
}

void BuildMainMenu(QMainWindow& frame, QtPlatform& platform, QtMenus& menus)
{
    const MenuTemplate* menu = FindMenu(kMainMenuId);
    if (!menu) return;
    for (const MenuItem& top : menu->items) {
        QMenu* sub = frame.menuBar()->addMenu(MenuText(top.text));
        AddItems(*sub, top.submenu, platform, menus);
        menus.actions[top.id] = sub->menuAction();
        // Opening a menu selects its item: the edit menu brings its states up to date.
        const int id = top.id;
        QObject::connect(sub, &QMenu::aboutToShow,
                         [&platform, id] { platform.Send(TGT_MAIN_CLIENT, WM_MENUSELECT, id, 0); });
    }
    AddAccelerators(frame, platform, menus);
}

// These items are not entered in QtMenus, so enabling, checking and renaming by id do not reach
// them.
void BuildFrameMenu(QMainWindow& frame, QtPlatform& platform, int menuId, int target)
{
    const MenuTemplate* menu = FindMenu(menuId);
    if (!menu) return;
    for (const MenuItem& top : menu->items) {
        QMenu* sub = frame.menuBar()->addMenu(MenuText(top.text));
        for (const MenuItem& item : top.submenu) {
            if (item.kind == MenuItemKind::Separator) {
                sub->addSeparator();
                continue;
            }
            const int id = item.id;
            QObject::connect(sub->addAction(MenuText(item.text)), &QAction::triggered,
                             [&platform, target, id] { platform.Post(target, WM_COMMAND, id, 0); });
        }
    }
}

void FillDialMenu(QtPlatform& platform, QtMenus& menus, const std::vector<std::string>& names)
{
    if (!menus.dialMenu) return;
    for (QAction* old : menus.dialMenu->actions()) {
        // The entries go before their action is deleted, so that no id of an earlier, longer list
        // stays in the map.
        for (auto it = menus.actions.begin(); it != menus.actions.end();)
            it = it->second == old ? menus.actions.erase(it) : std::next(it);
        menus.dialMenu->removeAction(old);
        delete old;
    }
    for (size_t i = 0; i < names.size(); ++i) {
        // The id carries the position in names: the third name gets CMD_DIAL_FIRST + 2.
        const int id = CMD_DIAL_FIRST + static_cast<int>(i);
        QAction* action = menus.dialMenu->addAction(QString::fromStdString(names[i]));
        action->setCheckable(true);
        QObject::connect(action, &QAction::triggered, [&platform, id] { PostCommand(platform, id); });
        menus.actions[id] = action;
    }
}

}  // namespace kvd
