// A dialog built from a template of resources/, with the DialogContext its
// procedure works through.
#pragma once

#include <QButtonGroup>
#include <QDialog>
#include <QIcon>
#include <map>

#include "common/platform/Platform.h"
#include "resources/DialogTemplate.h"

namespace kvd {

class QtDialog : public QDialog, public DialogContext {
public:
    QtDialog(const DialogTemplate& dialogTemplate, DialogProc proc, QWidget* parent);

    std::string ControlText(int controlId) override;
    void SetControlText(int controlId, const std::string& text) override;
    int ControlValue(int controlId) override;
    void SetControlValue(int controlId, int value) override;
    void EnableControl(int controlId, bool enabled) override;
    void Dismiss(int result) override;
    void ListClear(int controlId) override;
    void ListInsert(int controlId, const std::string& text) override;
    int ListCount(int controlId) override;
    std::string ListItemText(int controlId, int index) override;
    int ListSelected(int controlId) override;
    void ListSelect(int controlId, int index) override;
    void ListSetPicture(int controlId, int index, const Rgb24Picture& picture) override;
    bool ListInSight(int controlId, int& first, int& last) override;
    void SetPosition(int x, int y) override;
    int Width() override { return width(); }
    int Height() override { return height(); }
    int TextWidth(int controlId, const std::string& text) override;
    void SetTabWidth(int controlId, int width) override;

    // Runs the procedure's initialisation; call once before showing.
    void Initialise();
    // Escape and the window's close button tell the procedure once.
    void reject() override;

private:
    void Build(const DialogTemplate& t);
    QWidget* MakeControl(const ControlTemplate& c);
    QWidget* MakePictureList(const ControlTemplate& c);
    void Pressed(int buttonId);
    void Changed(int controlId, intptr_t param);
    void ShowPage(int page);

    DialogProc proc_;
    std::map<int, QWidget*> controls_;
    std::map<int, int> pages_;            // control id to the page that shows it
    std::map<int, QIcon> emptyPictures_;  // by control id: what a picture list's item shows until its picture is set
    std::map<int, QButtonGroup*> radioGroups_;  // by group id
    double unitX_ = 1.75, unitY_ = 2.0;
    int heightUnits_ = 0;
    bool initialising_ = false;
    bool closing_ = false;
};

}  // namespace kvd
