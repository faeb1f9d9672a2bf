/*
 * Tests the built-in dialog templates, first with layout rules that hold for whatever dialogs the
 * id search finds, then with exact titles, help panels and buttons of two of them. The helpers
 * work on the templates in place: AllDialogs gathers pointers by trying ids, and Control searches
 * one dialog's array.
 */
#include "resources/DialogTemplate.h"

#include <gtest/gtest.h>

#include <set>
#include <span>
#include <vector>

namespace kvd {
namespace {

std::vector<const DialogTemplate*> AllDialogs()
{
    std::vector<const DialogTemplate*> all;
    // A dialog numbered 10000 or above would escape the layout checks, so raise this bound before
    // using such an id.
    for (int id = 1; id < 10000; ++id)
        if (const DialogTemplate* d = FindDialogTemplate(id)) all.push_back(d);
    return all;
}

std::span<const ControlTemplate> Controls(const DialogTemplate& d) { return {d.controls, d.controlCount}; }

const ControlTemplate* Control(const DialogTemplate& d, int id)
{
    // The result points into the template's own array. It is null for an absent id, which is why
    // the tests assert on it before reading a control.
    for (const ControlTemplate& c : Controls(d))
        if (c.id == id) return &c;
    return nullptr;
}

TEST(DialogTemplates, ControlsAreUniqueAndInsideTheirDialog)
{
    for (const DialogTemplate* d : AllDialogs()) {
        std::set<int> ids;
        int defaults = 0;
        for (const ControlTemplate& c : Controls(*d)) {
            EXPECT_TRUE(ids.insert(c.id).second) << "dialog " << d->id << " control " << c.id;
            EXPECT_GE(c.x, 0) << d->id << "/" << c.id;
            EXPECT_GE(c.y, 0) << d->id << "/" << c.id;
            // Touching the edge is allowed: a control at x 10 with width 40 just fits a dialog 50
            // wide.
            EXPECT_LE(c.x + c.w, d->w) << d->id << "/" << c.id;
            EXPECT_LE(c.y + c.h, d->h) << d->id << "/" << c.id;
            if (c.isDefault) ++defaults;
        }
        // A dialog may do without a default button, but two would leave it open which one Enter
        // presses.
        EXPECT_LE(defaults, 1) << d->id;
    }
}

TEST(DialogTemplates, DefaultAccessDialog)
{
    const DialogTemplate* d = FindDialogTemplate(270);
    ASSERT_NE(d, nullptr);
    EXPECT_STREQ(d->title, "Standardzugang festlegen...");
    EXPECT_EQ(d->helpPanel, 3100);
    ASSERT_NE(Control(*d, 102), nullptr);
    EXPECT_EQ(Control(*d, 102)->kind, ControlKind::ListBox);
    struct Button {
        int id;
        const char* text;
    };
    for (Button b : {Button{1, "~OK"}, Button{2, "~Abbruch"}, Button{9999, "~Hilfe"}}) {
        ASSERT_NE(Control(*d, b.id), nullptr) << b.id;
        EXPECT_EQ(Control(*d, b.id)->kind, ControlKind::Button);
        EXPECT_STREQ(Control(*d, b.id)->text, b.text);
    }
    EXPECT_TRUE(Control(*d, 1)->isDefault);
}

TEST(DialogTemplates, FileDialogTemplate)
{
    const DialogTemplate* d = FindDialogTemplate(200);
    ASSERT_NE(d, nullptr);
    EXPECT_STREQ(d->title, "Datei öffnen ");
    EXPECT_EQ(d->helpPanel, 3600);
    ASSERT_NE(Control(*d, 9999), nullptr);
    EXPECT_TRUE(Control(*d, 1)->isDefault);
}

TEST(DialogTemplates, UnknownIdFindsNothing) { EXPECT_EQ(FindDialogTemplate(271), nullptr); }

}  // namespace
}  // namespace kvd
