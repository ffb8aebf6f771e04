#pragma once

#include "charts/drawing/QZKDrawItem.h"
#include "uikit/popups/QZMenuWindowDelegate.h"
#include "uikit/views/QZBaseView.h"

#include <QPointer>

#include <memory>

#include <QColorDialog>
#include <QMenu>
class QZDrawEditView;
class QZLabel;
class QZLineTypeView;
class QZMenuWindowCtr;
class QZMobileImgView;
class QZSelTipsButton;

// What an edit bar tells its window; every message is optional.
class EditViewDelegate
{
public:
    virtual ~EditViewDelegate() = default;
    virtual void editViewClickColor(QZDrawEditView *view, const QColor &color)
    {
        (void)view;
        (void)color;
    }
    virtual void editViewClickLineWidth(QZDrawEditView *view, double width)
    {
        (void)view;
        (void)width;
    }
    virtual void editViewClickLineType(QZDrawEditView *view, qint64 type)
    {
        (void)view;
        (void)type;
    }
    virtual void editViewClickFontSize(QZDrawEditView *view, double size)
    {
        (void)view;
        (void)size;
    }
    virtual void editViewClickEdit(QZDrawEditView *view) { (void)view; }
    // False when not answered: the bar then closes its own window.
    virtual bool editViewClickDelete(QZDrawEditView *view)
    {
        (void)view;
        return false;
    }
};

// One bar of the drawing edit window: a move grip and controls for the
// stroke colour, line width, line type, a note's font size, editing a note
// and deleting, each a transparent tips button over its area. Which areas a
// bar shows follows its kind; a control without an area has an empty frame
// and cannot be clicked. Every choice changes the item at once and goes to
// the delegate.
class QZDrawEditView : public QZBaseView, public QZMenuWindowDelegate
{
    Q_OBJECT

public:
    enum class Kind { Line, Text, UpDown };
    static constexpr qint64 kColorTag = 0x636f6c72;
    static constexpr qint64 kLineWidthTag = 0x6c577468;
    static constexpr qint64 kLineTypeTag = 0x6c547970;
    static constexpr qint64 kDeleteTag = 0x64656c65;
    static constexpr qint64 kFontTag = 0x666f6e74;
    static constexpr qint64 kEditTag = 0x65646974;
    static constexpr double kHeight = 28;

    explicit QZDrawEditView(Kind kind, QWidget *parent = nullptr);
    ~QZDrawEditView() override;

    Kind kind() const { return m_kind; }
    EditViewDelegate *delegate() const { return m_delegate; }
    void setDelegate(EditViewDelegate *delegate) { m_delegate = delegate; }
    const QZKDrawItemPtr &drawItem() const { return m_drawItem; }
    void updateViewWith(const QZKDrawItemPtr &item);

    void handleAction(qint64 tag);
    void clickColor();
    void colorPanelAction(const QColor &color);
    void clickLineWith();
    void clickLineType();
    void clickFont();
    void clickDelete();
    void clickEdit();
    void selectFontSize(int size);
    void closeAllMenu();
    void popMenuDidClickItem(QZMenuWindowCtr *menu, const std::shared_ptr<QZMenuItem> &item,
                             bool atDetailIcon) override;

    QZMenuWindowCtr *lineWidthMenu();
    QZMenuWindowCtr *lineTypeMenu();
    QMenu *fontSizeMenu() const { return m_fontSizeMenu; }
    QColorDialog *colorPanel() const { return m_colorPanel; }
    QZSelTipsButton *button(qint64 tag) const;
    QZBaseView *colorView() const { return m_colorView; }
    QZLineTypeView *lineWidthView() const { return m_lineWidthView; }
    QZLineTypeView *lineTypeView() const { return m_lineTypeView; }
    QZLabel *lblFont() const { return m_lblFont; }
    // The position the width menu highlights for the item's width.
    static int lineWidthMenuPosition(qint64 width);

private:
    void setup();
    QZSelTipsButton *_initTipsButton(qint64 tag, const QString &tips, const QRectF &frame);
    std::unique_ptr<QZMenuWindowCtr> _createMenuWc();
    QPointF menuAnchor(double x) const;

    Kind m_kind;
    EditViewDelegate *m_delegate = nullptr;
    QZKDrawItemPtr m_drawItem;
    QZMobileImgView *m_imgMove = nullptr;
    QZMobileImgView *m_imgDelete = nullptr;
    QZMobileImgView *m_imgEdit = nullptr;
    QZBaseView *m_colorView = nullptr;
    QZLineTypeView *m_lineWidthView = nullptr;
    QZLineTypeView *m_lineTypeView = nullptr;
    QZLabel *m_lblFont = nullptr;
    QRectF m_areas[6];
    double m_line2Right = 0;
    double m_line3Right = 0;
    std::unique_ptr<QZMenuWindowCtr> m_lineWidthMenu;
    std::unique_ptr<QZMenuWindowCtr> m_lineTypeMenu;
    QPointer<QMenu> m_fontSizeMenu;
    QPointer<QColorDialog> m_colorPanel;
};
