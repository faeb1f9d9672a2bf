// Dialog templates as data: what a dialog shows, by control id. The owning
// subsystem's dialog procedure reacts to the controls by id; the headless platform
// keeps control values in a map, the Qt platform builds widgets from these.
// Coordinates are dialog units with the origin at the lower left, y upwards:
// x in quarters of the average character width, y in eighths of the character
// height of the dialog font.
#pragma once

#include <cstddef>

namespace kvd {

enum class ControlKind {
    Text,         // a static line
    Group,        // a frame with a title around other controls
    Entry,        // a one-line entry field; limit = most characters
    SecretEntry,  // an entry field that shows no characters of what is typed
    MultiEntry,   // a multi-line entry field
    Button,       // a push button; isDefault marks the one Enter presses
    CheckBox,
    Radio,  // radio buttons of one group share groupId
    ListBox,
    ComboBox,     // a drop-down list
    Spin,         // a number field; limit = highest value
    Slider,       // a progress bar; limit = highest value
    Picture,      // a bitmap resource; text is the resource id as text
    Tabs,         // a row of notebook tabs, items by index like a list; a text of
                  // labels separated by '|' makes it the page tabs of the dialog
    EntryCombo,   // a drop-down list whose entry field also takes a typed text; limit = most characters
    PictureList,  // a column of pictures with a text under each; limit = picture width | height << 16, in pels
};

struct ControlTemplate {
    int id;
    ControlKind kind;
    const char* text;
    int x, y, w, h;
    int limit = 0;
    bool isDefault = false;
    int groupId = 0;
    int page = 0;  // 0: always shown; n: shown while the n-th page tab is the current one
};

struct DialogTemplate {
    int id;
    const char* title;
    int w, h;
    const ControlTemplate* controls;
    size_t controlCount;
    int helpPanel = 0;  // 0 = no help
    // A window beside the page: opening it leaves the keyboard with the page,
    // where the user goes on typing (the space bar of a playback, "#" of a
    // transfer that waits for it); a click makes it the active window.
    bool besidePage = false;
};

// The template with this resource id, or nullptr.
const DialogTemplate* FindDialogTemplate(int id);

}  // namespace kvd
