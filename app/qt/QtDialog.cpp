/*
 * Turns a dialog template into Qt widgets and ties them to one dialog procedure. Build creates the
 * widgets and files them by control id; the methods for texts, values and lists look them up there
 * and try the widget types in turn, a null widget matching none of them. User actions go the other
 * way, from Qt signals through Changed and Pressed to the procedure. The constructor only builds:
 * DLG_INIT is sent by Initialise, which holds back the reports that filling the controls would
 * cause.
 */
#include "app/qt/QtDialog.h"

#include "app/qt/QtMenus.h"
#include "app/qt/QtPlatform.h"

#include <algorithm>
#include <functional>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabBar>

namespace kvd {

namespace {

// A static text has no mnemonic and shows "&" as it is.
QString PlainText(const char* text)
{
    QString s = QString::fromUtf8(text);
    s.remove('~');
    return s;
}

// Notebook tabs of one width, as the dialog's owner measures them; until it
// does, each tab as wide as its text. The owner measures text and margin
// alone, and the style frames a label with more room than that margin: no
// tab is narrower than the style needs for the widest label of the row.
class EvenTabBar : public QTabBar {
public:
    using QTabBar::QTabBar;
    // The size hint depends on the width, so the layout has to be told before the repaint.
    void SetTabWidth(int width)
    {
        width_ = width;
        updateGeometry();
        update();
    }

protected:
    QSize tabSizeHint(int index) const override
    {
        const QSize natural = QTabBar::tabSizeHint(index);
        if (width_ <= 0) return natural;
        int width = width_;
        // With an owner's width of 60 and a widest label that needs 75, each tab becomes 75 wide.
        for (int i = 0; i < count(); ++i) width = std::max(width, QTabBar::tabSizeHint(i).width());
        return {width, natural.height()};
    }
    // Without this the bar could squeeze tabs below the common width when room is short.
    QSize minimumTabSizeHint(int index) const override { return tabSizeHint(index); }

private:
    // 0 until the owner has measured; the tabs then keep their natural widths.
    int width_ = 0;
};

constexpr const char* kWholeText = "kvdWholeText";

// A one-line value too wide for its field is shortened in the middle, so that
// both ends of a path (its file name) stay in sight; the whole text is the
// tool tip, and what the dialog's owner reads back.
void SetLabelText(QLabel* label, const QString& text)
{
    label->setProperty(kWholeText, text);
    // Measured against the label's present width, so the label must have its geometry before a
    // long text is set. Wrapping texts and those with line breaks are not shortened.
    const bool fits = label->wordWrap() || text.contains('\n') ||
                      label->fontMetrics().horizontalAdvance(text) <= label->contentsRect().width();
    label->setText(fits ? text : label->fontMetrics().elidedText(text, Qt::ElideMiddle, label->contentsRect().width()));
    label->setToolTip(fits ? QString() : text);
}

// A label that still has its template text never went through SetLabelText and has no such
// property; its own text is then the whole one.
QString LabelText(const QLabel* label)
{
    const QVariant whole = label->property(kWholeText);
    return whole.isValid() ? whole.toString() : label->text();
}

// A list whose owner hears of an item chosen with the keys as of one clicked;
// an item chosen by the owner itself is not reported back.
class KeyedList : public QListWidget {
public:
    // The function is called without a check for an empty one, so it must be given.
    KeyedList(QWidget* parent, std::function<void(int row)> chosen) : QListWidget(parent), chosen_(std::move(chosen)) {}

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        // The base class moves the selection; comparing the rows afterwards reports only a real
        // move. Using the list's own change signal would also report rows set by the owner.
        const int before = currentRow();
        QListWidget::keyPressEvent(event);
        if (currentRow() != before && currentRow() >= 0) chosen_(currentRow());
    }

private:
    std::function<void(int row)> chosen_;
};

}  // namespace

// A dialog unit is a quarter of the average character width across and an eighth of the font
// height up. With a font 8 wide and 16 high both are 2 pels, so a control of 40 by 12 units takes
// 80 by 24 pels.
QtDialog::QtDialog(const DialogTemplate& t, DialogProc proc, QWidget* parent) : QDialog(parent), proc_(std::move(proc))
{
    const QFontMetrics fm(font());
    unitX_ = fm.averageCharWidth() / 4.0;
    unitY_ = fm.height() / 8.0;
    Build(t);
}

// Templates count y upwards while Qt counts it downwards. In a dialog 100 units high, a control
// with y 10 and height 12 therefore starts 100 - 10 - 12 = 78 units below the top.
void QtDialog::Build(const DialogTemplate& t)
{
    setWindowTitle(QString::fromUtf8(t.title));
    heightUnits_ = t.h;
    setFixedSize(static_cast<int>(t.w * unitX_), static_cast<int>(t.h * unitY_));
    for (size_t i = 0; i < t.controlCount; ++i) {
        const ControlTemplate& c = t.controls[i];
        QWidget* w = MakeControl(c);
        // Dialog units have their origin at the lower left.
        // A drop-down list's rectangle includes its list; the box itself sits at the top.
        const int top = static_cast<int>((t.h - c.y - c.h) * unitY_), height = static_cast<int>(c.h * unitY_);
        const bool dropDown = c.kind == ControlKind::ComboBox || c.kind == ControlKind::EntryCombo;
        w->setGeometry(static_cast<int>(c.x * unitX_), top, static_cast<int>(c.w * unitX_),
                       dropDown ? std::min(height, w->sizeHint().height()) : height);
        w->setObjectName(QString("c%1").arg(c.id));
        // Every later access goes by this id; of two controls with the same id, the later one is
        // found.
        controls_[c.id] = w;
        if (c.page > 0) pages_[c.id] = c.page;
    }
    // Controls with page 0 are not in this map and stay visible on every page.
    if (!pages_.empty()) ShowPage(1);
}

void QtDialog::ShowPage(int page)
{
    for (const auto& [id, shownOn] : pages_) controls_[id]->setVisible(shownOn == page);
}

// The dialog is the parent of every widget made here and deletes them with itself. The parameter
// reported with a change depends on the kind: 0 for typing in an entry, the on state for check
// boxes and radio buttons, the row or tab index for lists and tabs, the number for a spin box.
QWidget* QtDialog::MakeControl(const ControlTemplate& c)
{
    const int id = c.id;
    switch (c.kind) {
    case ControlKind::Text: return new QLabel(PlainText(c.text), this);
    case ControlKind::Group: return new QGroupBox(MenuText(c.text), this);
    case ControlKind::Picture: {
        auto* label = new QLabel(this);
        // The template's text holds the number of the picture here, not a caption.
        label->setPixmap(ProgramPicture(QString::fromUtf8(c.text).toInt()));
        label->setScaledContents(true);
        return label;
    }
    case ControlKind::Entry: {
        auto* e = new QLineEdit(QString::fromUtf8(c.text), this);
        if (c.limit > 0) e->setMaxLength(c.limit);
        // This signal comes from typing alone, so a text set by the owner is not reported back to
        // it.
        connect(e, &QLineEdit::textEdited, this, [this, id] { Changed(id, 0); });
        return e;
    }
    case ControlKind::SecretEntry: {
        auto* e = new QLineEdit(this);
        e->setEchoMode(QLineEdit::Password);
        if (c.limit > 0) e->setMaxLength(c.limit);
        connect(e, &QLineEdit::textEdited, this, [this, id] { Changed(id, 0); });
        return e;
    }
    case ControlKind::MultiEntry: return new QPlainTextEdit(QString::fromUtf8(c.text), this);
    case ControlKind::Button: {
        auto* b = new QPushButton(MenuText(c.text), this);
        b->setDefault(c.isDefault);
        // Qt makes push buttons in a dialog auto-default unless told otherwise; Enter would then
        // press whichever has the focus instead of the template's default button.
        b->setAutoDefault(c.isDefault);
        connect(b, &QPushButton::clicked, this, [this, id] { Pressed(id); });
        return b;
    }
    case ControlKind::CheckBox: {
        auto* b = new QCheckBox(MenuText(c.text), this);
        connect(b, &QCheckBox::toggled, this, [this, id](bool on) { Changed(id, on); });
        return b;
    }
    case ControlKind::Radio: {
        auto* b = new QRadioButton(MenuText(c.text), this);
        // Buttons of one group exclude each other, not those of the dialog's other groups.
        if (c.groupId > 0) {
            // A reference into the map, so the group created for the first button is found again
            // by the next one with this group id.
            QButtonGroup*& group = radioGroups_[c.groupId];
            if (!group) group = new QButtonGroup(this);
            group->addButton(b);
        }
        // Choosing a button reports twice: 0 for the one that goes off and 1 for the one that
        // comes on.
        connect(b, &QRadioButton::toggled, this, [this, id](bool on) { Changed(id, on); });
        return b;
    }
    case ControlKind::ListBox: {
        auto* l = new QListWidget(this);
        // Lists line their columns up with blanks.
        l->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        // Unlike in a picture list, this also reports a row set by ListSelect, except during
        // DLG_INIT.
        connect(l, &QListWidget::currentRowChanged, this, [this, id](int row) { Changed(id, row); });
        // A double click or Enter on an item runs it, as the list reports it.
        connect(l, &QListWidget::itemActivated, this, [this, id](QListWidgetItem*) { Changed(id, kListEnter); });
        return l;
    }
    case ControlKind::PictureList: return MakePictureList(c);
    case ControlKind::ComboBox: {
        auto* b = new QComboBox(this);
        connect(b, &QComboBox::currentIndexChanged, this, [this, id](int row) { Changed(id, row); });
        return b;
    }
    case ControlKind::EntryCombo: {
        auto* b = new QComboBox(this);
        b->setEditable(true);
        // Enter in the field must not add the typed text to the list.
        b->setInsertPolicy(QComboBox::NoInsert);
        if (c.limit > 0) b->lineEdit()->setMaxLength(c.limit);
        connect(b, &QComboBox::currentIndexChanged, this, [this, id](int row) { Changed(id, row); });
        // Typed text belongs to no row, hence -1.
        connect(b->lineEdit(), &QLineEdit::textEdited, this, [this, id] { Changed(id, -1); });
        return b;
    }
    case ControlKind::Tabs: {
        auto* t = new EvenTabBar(this);
        t->setExpanding(false);
        // Labels in the template mean that the tabs turn the dialog's pages. A row without them
        // gets its tabs through ListInsert, and its owner alone reacts to the choice.
        const bool pageTabs = c.text[0] != '\0';
        // The first tab added becomes the current one and signals it. Connecting after the labels
        // are in keeps that from reaching the procedure while the dialog is still being built.
        for (const QString& label : QString::fromUtf8(c.text).split('|', Qt::SkipEmptyParts)) t->addTab(label);
        connect(t, &QTabBar::currentChanged, this, [this, id, pageTabs](int index) {
            if (pageTabs) ShowPage(index + 1);
            Changed(id, index);
        });
        return t;
    }
    case ControlKind::Spin: {
        auto* s = new QSpinBox(this);
        // A limit of 0 stands for none given. The range is set before connecting, so it causes no
        // report.
        s->setRange(0, c.limit > 0 ? c.limit : 99999);
        connect(s, &QSpinBox::valueChanged, this, [this, id](int v) { Changed(id, v); });
        return s;
    }
    case ControlKind::Slider: {
        // A bar taller than wide fills from its bottom, in green.
        auto* p = new QProgressBar(this);
        p->setRange(0, c.limit > 0 ? c.limit : 100);
        p->setValue(0);
        p->setTextVisible(false);
        if (c.h > c.w) p->setOrientation(Qt::Vertical);
        p->setStyleSheet("QProgressBar::chunk { background: #00ff00; }");
        return p;
    }
    }
    // A kind without a case still gets a widget, since Build uses the result without a null check.
    return new QWidget(this);
}

QWidget* QtDialog::MakePictureList(const ControlTemplate& c)
{
    const int id = c.id;
    auto* l = new KeyedList(this, [this, id](int row) { Changed(id, row); });
    // The limit packs the picture size, width in the low 16 bits and height above them: 0x00600080
    // is 128 wide and 96 high.
    const QSize size(c.limit & 0xFFFF, c.limit >> 16);
    l->setViewMode(QListView::IconMode);
    l->setFlow(QListView::TopToBottom);
    l->setWrapping(false);
    l->setMovement(QListView::Static);
    l->setUniformItemSizes(true);
    l->setIconSize(size);
    l->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    l->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPixmap empty(size);
    empty.fill(Qt::darkGray);
    // The entry also marks the list as one of pictures: ListInsert looks here to decide whether an
    // item gets the grey placeholder.
    emptyPictures_[id] = QIcon(empty);
    // A click on the item already chosen is reported as well, which a signal for changed rows
    // would miss.
    connect(l, &QListWidget::itemClicked, this, [this, id, l](QListWidgetItem* item) { Changed(id, l->row(item)); });
    connect(l, &QListWidget::itemActivated, this, [this, id, l](QListWidgetItem* item) { Changed(id, l->row(item)); });
    // What is in sight changes with the scroll position and with the list's length or height.
    QScrollBar* bar = l->verticalScrollBar();
    connect(bar, &QScrollBar::valueChanged, this, [this, id] { Changed(id, kListScrolled); });
    connect(bar, &QScrollBar::rangeChanged, this, [this, id] { Changed(id, kListScrolled); });
    return l;
}

// Setting values in DLG_INIT fires the same signals as the user's actions. The flag makes Changed
// drop them, so the procedure is not called again in the middle of its own set-up.
void QtDialog::Initialise()
{
    initialising_ = true;
    proc_(*this, DLG_INIT, 0, 0);
    initialising_ = false;
}

// Escape and the closing of the window both come here. The flag is set before the procedure runs,
// so a reject made from within it goes straight to the base class and DLG_CLOSE is sent once. A
// dialog ended by Dismiss does not pass through here.
void QtDialog::reject()
{
    if (!closing_) {
        closing_ = true;
        proc_(*this, DLG_CLOSE, 0, 0);
    }
    QDialog::reject();
}

void QtDialog::Pressed(int buttonId)
{
    // A procedure that returns 0 lets the button end the dialog, with the button's id as result;
    // one that wants the window to stay open must return something else.
    if (!proc_(*this, DLG_COMMAND, buttonId, 0)) Dismiss(buttonId);
}

void QtDialog::Changed(int controlId, intptr_t param)
{
    if (!initialising_) proc_(*this, DLG_CONTROL, controlId, param);
}

// An id without a control, or a control that carries no text such as a list, gives an empty
// string.
std::string QtDialog::ControlText(int controlId)
{
    QWidget* w = controls_.count(controlId) ? controls_[controlId] : nullptr;
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text().toStdString();
    if (auto* e = qobject_cast<QPlainTextEdit*>(w)) return e->toPlainText().toStdString();
    if (auto* l = qobject_cast<QLabel*>(w)) return LabelText(l).toStdString();
    if (auto* b = qobject_cast<QComboBox*>(w)) return b->currentText().toStdString();
    if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text().toStdString();
    if (auto* g = qobject_cast<QGroupBox*>(w)) return g->title().toStdString();
    return {};
}

// A drop-down list without an entry field ignores the text, since Qt sets it only in an editable
// one.
void QtDialog::SetControlText(int controlId, const std::string& text)
{
    // Control 0 is the dialog itself: its text is the title.
    if (controlId == 0) {
        setWindowTitle(QString::fromStdString(text));
        return;
    }
    QWidget* w = controls_.count(controlId) ? controls_[controlId] : nullptr;
    const QString s = QString::fromStdString(text);
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->setText(s);
    else if (auto* e = qobject_cast<QPlainTextEdit*>(w))
        e->setPlainText(s);
    else if (auto* l = qobject_cast<QLabel*>(w))
        SetLabelText(l, s);
    else if (auto* b = qobject_cast<QComboBox*>(w))
        b->setEditText(s);
    else if (auto* b = qobject_cast<QAbstractButton*>(w))
        b->setText(s);
    else if (auto* g = qobject_cast<QGroupBox*>(w))
        g->setTitle(s);
}

// Check boxes and radio buttons give 1 or 0; kinds without a value give 0, just as an unknown id
// does.
int QtDialog::ControlValue(int controlId)
{
    QWidget* w = controls_.count(controlId) ? controls_[controlId] : nullptr;
    if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->isChecked() ? 1 : 0;
    if (auto* s = qobject_cast<QSpinBox*>(w)) return s->value();
    if (auto* p = qobject_cast<QProgressBar*>(w)) return p->value();
    return 0;
}

// Outside DLG_INIT a check box, radio button or spin box whose value really changes reports it to
// the procedure, which may thus be entered again from here. A spin box holds the value to its
// range, while a bar ignores one outside it.
void QtDialog::SetControlValue(int controlId, int value)
{
    QWidget* w = controls_.count(controlId) ? controls_[controlId] : nullptr;
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        b->setChecked(value != 0);
    else if (auto* s = qobject_cast<QSpinBox*>(w))
        s->setValue(value);
    else if (auto* p = qobject_cast<QProgressBar*>(w))
        p->setValue(value);
}

void QtDialog::EnableControl(int controlId, bool enabled)
{
    if (controls_.count(controlId)) controls_[controlId]->setEnabled(enabled);
}

void QtDialog::Dismiss(int result) { done(result); }

// A tab bar cannot be emptied in one call, so its tabs go one by one from the end.
void QtDialog::ListClear(int controlId)
{
    QWidget* w = controls_.count(controlId) ? controls_[controlId] : nullptr;
    if (auto* l = qobject_cast<QListWidget*>(w))
        l->clear();
    else if (auto* b = qobject_cast<QComboBox*>(w))
        b->clear();
    else if (auto* t = qobject_cast<QTabBar*>(w))
        while (t->count() > 0) t->removeTab(t->count() - 1);
}

// Appends at the end. The first entry of an empty drop-down list or tab row becomes the current
// one in Qt, so outside DLG_INIT this reports index 0 to the procedure.
void QtDialog::ListInsert(int controlId, const std::string& text)
{
    QWidget* w = controls_.count(controlId) ? controls_[controlId] : nullptr;
    auto empty = emptyPictures_.find(controlId);
    if (auto* l = qobject_cast<QListWidget*>(w); l && empty != emptyPictures_.end())
        l->addItem(new QListWidgetItem(empty->second, QString::fromStdString(text)));
    else if (l)
        l->addItem(QString::fromStdString(text));
    else if (auto* b = qobject_cast<QComboBox*>(w))
        b->addItem(QString::fromStdString(text));
    else if (auto* t = qobject_cast<QTabBar*>(w))
        t->addTab(QString::fromStdString(text));
}

int QtDialog::ListCount(int controlId)
{
    QWidget* w = controls_.count(controlId) ? controls_[controlId] : nullptr;
    if (auto* l = qobject_cast<QListWidget*>(w)) return l->count();
    if (auto* b = qobject_cast<QComboBox*>(w)) return b->count();
    if (auto* t = qobject_cast<QTabBar*>(w)) return t->count();
    return 0;
}

std::string QtDialog::ListItemText(int controlId, int index)
{
    QWidget* w = controls_.count(controlId) ? controls_[controlId] : nullptr;
    // The list returns a null item for an index out of range, hence the check; drop-down lists and
    // tabs answer such an index with an empty text themselves.
    if (auto* l = qobject_cast<QListWidget*>(w))
        return index >= 0 && index < l->count() ? l->item(index)->text().toStdString() : std::string();
    if (auto* b = qobject_cast<QComboBox*>(w)) return b->itemText(index).toStdString();
    if (auto* t = qobject_cast<QTabBar*>(w)) return t->tabText(index).toStdString();
    return {};
}

// -1 means that nothing is chosen, or that the control is no list.
int QtDialog::ListSelected(int controlId)
{
    QWidget* w = controls_.count(controlId) ? controls_[controlId] : nullptr;
    if (auto* l = qobject_cast<QListWidget*>(w)) return l->currentRow();
    if (auto* b = qobject_cast<QComboBox*>(w)) return b->currentIndex();
    if (auto* t = qobject_cast<QTabBar*>(w)) return t->currentIndex();
    return -1;
}

void QtDialog::ListSelect(int controlId, int index)
{
    QWidget* w = controls_.count(controlId) ? controls_[controlId] : nullptr;
    if (auto* l = qobject_cast<QListWidget*>(w)) {
        l->setCurrentRow(index);
        // An index without an item, such as -1 to clear the choice, has nothing to scroll to. In a
        // picture list none of this is reported, so the procedure can select an item while it
        // handles a click on one.
        if (QListWidgetItem* item = l->item(index)) l->scrollToItem(item);
    } else if (auto* b = qobject_cast<QComboBox*>(w))
        b->setCurrentIndex(index);
    else if (auto* t = qobject_cast<QTabBar*>(w))
        t->setCurrentIndex(index);
}

int QtDialog::TextWidth(int controlId, const std::string& text)
{
    // Without such a control the text is measured in the dialog's own font.
    QWidget* w = controls_.count(controlId) ? controls_[controlId] : this;
    return w->fontMetrics().horizontalAdvance(QString::fromStdString(text));
}

void QtDialog::SetTabWidth(int controlId, int width)
{
    // EvenTabBar does not declare Q_OBJECT, so qobject_cast cannot name it and the language's own
    // cast is used.
    if (auto* t = dynamic_cast<EvenTabBar*>(controls_.count(controlId) ? controls_[controlId] : nullptr))
        t->SetTabWidth(width);
}

void QtDialog::ListSetPicture(int controlId, int index, const Rgb24Picture& picture)
{
    auto* l = qobject_cast<QListWidget*>(controls_.count(controlId) ? controls_[controlId] : nullptr);
    QListWidgetItem* item = l ? l->item(index) : nullptr;
    // An empty picture leaves the item with the icon it has, at first the grey placeholder.
    if (!item || picture.width < 1 || picture.height < 1) return;
    // The image only refers to the caller's bytes. The line length is given because the rows are
    // packed, whereas Qt would otherwise expect each to start on a multiple of four bytes.
    const QImage image(picture.rgb.data(), picture.width, picture.height, picture.width * 3, QImage::Format_RGB888);
    // The chosen item shows its picture as it is; its text tells that it is chosen.
    QIcon icon;
    // The copy cuts the tie to the caller's bytes, which need not outlive this call. A picture 320
    // wide in a list of 160 gets the ratio 2 and is shown 160 wide at full sharpness.
    QPixmap pixmap = QPixmap::fromImage(image.copy());
    // A picture larger than the list's picture size holds device pels.
    pixmap.setDevicePixelRatio(std::max(1.0, double(picture.width) / l->iconSize().width()));
    icon.addPixmap(pixmap, QIcon::Normal);
    icon.addPixmap(pixmap, QIcon::Selected);
    item->setIcon(icon);
}

// Probes the middle column of the view every 4 pels, from the top down for the first row and from
// the bottom up for the last. When the items end above the bottom edge, the upward scan passes the
// empty space and stops at the last item.
bool QtDialog::ListInSight(int controlId, int& first, int& last)
{
    auto* l = qobject_cast<QListWidget*>(controls_.count(controlId) ? controls_[controlId] : nullptr);
    first = last = -1;
    if (!l || l->count() == 0) return false;
    // The spacing between items is no item: the edges are probed a few pels inwards.
    const QRect view = l->viewport()->rect();
    for (int y = view.top(); y < view.bottom() && first < 0; y += 4)
        first = l->indexAt(QPoint(view.center().x(), y)).row();
    for (int y = view.bottom(); y > view.top() && last < 0; y -= 4)
        last = l->indexAt(QPoint(view.center().x(), y)).row();
    if (first < 0) return false;
    // The upward scan leaves out the topmost line, so an item hit only there would have no last
    // row; it then counts as the only one in sight.
    if (last < first) last = first;
    return true;
}

// Takes the lower left corner and converts it to the upper left one that Qt wants: on a screen 768
// high, a dialog 200 high at y 100 gets its top at 768 - 100 - 200 = 468.
void QtDialog::SetPosition(int x, int y)
{
    // The screen's origin is at the lower left for the program.
    const QRect screen = this->screen() ? this->screen()->geometry() : QRect(0, 0, 1024, 768);
    move(x, screen.height() - y - height());
}

}  // namespace kvd
