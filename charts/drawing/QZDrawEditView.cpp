/*
 * Builds the small bar that edits a drawn chart item, with controls that depend on the kind given
 * to the constructor. setup lays out the areas, fills them with icons and previews, and puts a
 * transparent button over each. A click travels by tag through handleAction to a menu, the colour
 * dialog or the delegate. A choice is put into the preview and the current draw item first, and
 * the delegate is told last. updateViewWith sets the item that the later clicks read and change.
 */
#include "charts/drawing/QZDrawEditView.h"

#include "common/QZColorHexString.h"
#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "session/config/QZClientConfig.h"
#include "uikit/QZLabel.h"
#include "uikit/popups/QZMenuItem.h"
#include "uikit/popups/QZMenuWindowCtr.h"
#include "uikit/views/QZLineTypeView.h"
#include "uikit/views/QZMobileImgView.h"
#include "uikit/views/QZSelTipsButton.h"

#include <QActionGroup>
#include <QColorDialog>
#include <QCursor>
#include <QFontDatabase>
#include <QMenu>

namespace {

// The widths on offer by menu row. Each row's tag is the width itself, so a row number has to be
// looked up by lineWidthMenuPosition.
constexpr int kWidths[5] = {1, 2, 3, 4, 6};

// The six controls in set-up order, with their tips.
struct EditControl
{
    qint64 tag;
    const char *tip;
};
// The order must match the indexes of m_areas, because setup pairs entry i with area i.
const EditControl kEditControls[6] = {
    {QZDrawEditView::kColorTag, "线条颜色"}, {QZDrawEditView::kLineWidthTag, "线宽"},
    {QZDrawEditView::kLineTypeTag, "线条类型"}, {QZDrawEditView::kDeleteTag, "删除"},
    {QZDrawEditView::kFontTag, "字体"},        {QZDrawEditView::kEditTag, "编辑"},
};

QColor editViewItemColor(const QString &text)
{
    // A text shorter than six characters, the empty one included, shows as red and is not parsed.
    return text.size() >= 6 ? QZColorHexString::colorWithHexString(text) : QColor(Qt::red);
}

QPixmap editViewImage(const char *name)
{
    return QZSkinThemeManager::shareSkinManager()->imageForName(QString::fromLatin1(name));
}

} // namespace

QZDrawEditView::QZDrawEditView(Kind kind, QWidget *parent)
    : QZBaseView(parent)
    , m_kind(kind)
{
    setObjectName(kind == Kind::Line ? QStringLiteral("lineEditView")
                  : kind == Kind::Text ? QStringLiteral("txtEditView")
                                       : QStringLiteral("upDownEditView"));
    // The skin's pop-up colours: white in the white skin, dark in the dark one.
    setBackgroundColor(QZSkinThemeManager::shareSkinManager()->colorForName(qz::kTheme_pop_bg));
    setup();
}

QZDrawEditView::~QZDrawEditView()
{
    // The members are still alive here, so open menus can be closed before they are destroyed.
    closeAllMenu();
}

void QZDrawEditView::setup()
{
    // Areas left to right: the move grip, then the bar's controls, each 28
    // wide and a separator after it. Index: colour, width, type, delete,
    // font, edit.
    double x = 22;
    // Each call places one area and moves x past it and its one-pixel separator. For a line the
    // areas start at 22, 51, 92 and 133, x ends at 162 and the bar is 161 wide.
    const auto area = [&](int index, double width) {
        m_areas[index] = QRectF(x, 0, width, kHeight);
        x += width + 1;
    };
    if (m_kind == Kind::Line) {
        area(0, 28);
        area(1, 40);
        // The right edge of the area just placed (91 for a line), since x already stands one past
        // it. The width menu opens there.
        m_line2Right = x - 1;
        area(2, 40);
        m_line3Right = x - 1;
        area(3, 28);
    } else if (m_kind == Kind::Text) {
        area(0, 28);
        area(4, 36);
        m_line2Right = x - 1;
        area(5, 28);
        area(3, 28);
    } else {
        area(3, 28);
    }
    resize(int(x - 1), int(kHeight));

    m_imgMove = new QZMobileImgView(this);
    m_imgMove->setImage(editViewImage("QZStock_draw_move"));
    m_imgMove->setGeometry(4, 6, 16, 16);
    // Separators after each area.
    for (const QRectF &a : m_areas) {
        // Areas the kind does not use stay empty, and every block below takes that as the sign to
        // leave its control out.
        if (a.isEmpty())
            continue;
        auto *line = new QZBaseView(this);
        line->setBackgroundColor(
            QZSkinThemeManager::shareSkinManager()->colorForName(qz::kTheme_f_main));
        // The line stands in the pixel left of its area, so the first one, at 21, parts the move
        // grip from the controls.
        line->setGeometry(int(a.left()) - 1, 4, 1, int(kHeight) - 8);
    }
    if (!m_areas[0].isEmpty()) {
        m_colorView = new QZBaseView(this);
        m_colorView->setObjectName(QStringLiteral("colorView"));
        m_colorView->setGeometry(m_areas[0].adjusted(7, 7, -7, -7).toRect());
    }
    if (!m_areas[1].isEmpty()) {
        m_lineWidthView = new QZLineTypeView(this);
        m_lineWidthView->setLineIdx(0);
        // The 13 taken off at the right leave room for the fold arrow, which starts 12 before the
        // area's edge and is 8 wide.
        m_lineWidthView->setGeometry(m_areas[1].adjusted(5, 4, -13, -4).toRect());
    }
    if (!m_areas[2].isEmpty()) {
        m_lineTypeView = new QZLineTypeView(this);
        // This preview keeps width 1 and varies only its type; the width preview keeps type 0 and
        // varies only its width.
        m_lineTypeView->setLineWidth(1);
        m_lineTypeView->setGeometry(m_areas[2].adjusted(5, 4, -13, -4).toRect());
    }
    for (int i : {1, 2, 4}) {
        if (m_areas[i].isEmpty())
            continue;
        auto *arrow = new QZMobileImgView(this);
        arrow->setImage(editViewImage("QZStock_fold_down"));
        arrow->setGeometry(int(m_areas[i].right()) - 12, 10, 8, 8);
    }
    if (!m_areas[4].isEmpty()) {
        m_lblFont = new QZLabel(this);
        m_lblFont->setObjectName(QStringLiteral("lblFont"));
        m_lblFont->setAlignment(Qt::AlignCenter);
        m_lblFont->setTextColor(
            QZSkinThemeManager::shareSkinManager()->colorForName(qz::kTheme_t_main));
        m_lblFont->setGeometry(m_areas[4].adjusted(2, 0, -12, 0).toRect());
    }
    if (!m_areas[3].isEmpty()) {
        m_imgDelete = new QZMobileImgView(this);
        m_imgDelete->setImage(editViewImage("QZStock_draw_del"));
        m_imgDelete->setGeometry(m_areas[3].adjusted(6, 6, -6, -6).toRect());
    }
    if (!m_areas[5].isEmpty()) {
        m_imgEdit = new QZMobileImgView(this);
        m_imgEdit->setImage(editViewImage("QZStock_draw_edtTxt"));
        m_imgEdit->setGeometry(m_areas[5].adjusted(6, 6, -6, -6).toRect());
    }
    // All six buttons are made whatever the kind; those with an empty area are hidden. They come
    // last so that they lie over the icons and take the clicks.
    for (int i = 0; i < 6; ++i)
        _initTipsButton(kEditControls[i].tag, QString::fromUtf8(kEditControls[i].tip), m_areas[i]);
}

QZSelTipsButton *QZDrawEditView::_initTipsButton(qint64 tag, const QString &tips, const QRectF &frame)
{
    // The button has no title and clear backgrounds, so the icon or preview beneath shows through
    // while the button supplies the tip and the click.
    auto *button = new QZSelTipsButton(frame.toRect(), QString(), tips, QSizeF(52, 18), this);
    button->setObjectName(QStringLiteral("editControl%1").arg(tag, 0, 16));
    button->setMyTag(tag);
    button->setNeedHover(true);
    button->setDefBgColor(Qt::transparent);
    button->setSelBgColor(Qt::transparent);
    button->setVisible(!frame.isEmpty());
    button->raise();
    // Capturing this is sound because the button is a child of the view and is deleted with it.
    button->setClickBlock([this, tag](QZTipsButton *) { handleAction(tag); });
    return button;
}

QZSelTipsButton *QZDrawEditView::button(qint64 tag) const
{
    // Finds hidden buttons too, so a result does not mean that the control is shown for this kind.
    for (QZSelTipsButton *b : findChildren<QZSelTipsButton *>(Qt::FindDirectChildrenOnly))
        if (b->myTag() == tag)
            return b;
    return nullptr;
}

void QZDrawEditView::handleAction(qint64 tag)
{
    switch (tag) {
    case kColorTag: clickColor(); break;
    case kLineWidthTag: clickLineWith(); break;
    case kLineTypeTag: clickLineType(); break;
    case kDeleteTag: clickDelete(); break;
    case kFontTag: clickFont(); break;
    case kEditTag: clickEdit(); break;
    default: break;
    }
}

void QZDrawEditView::updateViewWith(const QZKDrawItemPtr &item)
{
    // Stored even when null: the previews then keep their last look, and later choices reach only
    // the previews and the delegate.
    m_drawItem = item;
    if (!item)
        return;
    if (m_colorView)
        m_colorView->setBackgroundColor(editViewItemColor(item->color()));
    if (m_lineWidthView)
        m_lineWidthView->setLineWidth(double(item->lineWidth()));
    if (m_lineTypeView) {
        m_lineTypeView->setLineWidth(1);
        m_lineTypeView->setLineIdx(int(item->lineType()));
    }
    // The size shown is that of the first tag. Without a tag or a size the label keeps its former
    // text.
    if (m_lblFont && !item->tagsArray().isEmpty() && !item->tagsArray().first().textSize.isEmpty())
        m_lblFont->setText(item->tagsArray().first().textSize);
}

// ---- Colour ------------------------------------------------------------------------------

void QZDrawEditView::clickColor()
{
    closeAllMenu();
    if (!m_colorPanel) {
        // Made at the first click and used again later. Its parent is the top-level window, not
        // this bar.
        m_colorPanel = new QColorDialog(window());
        m_colorPanel->setObjectName(QStringLiteral("drawColorPanel"));
        // There is no OK to wait for: each change of the current colour is applied at once through
        // colorPanelAction.
        m_colorPanel->setOption(QColorDialog::NoButtons, true);
        m_colorPanel->setOption(QColorDialog::DontUseNativeDialog, true);
        connect(m_colorPanel.data(), &QColorDialog::currentColorChanged, this,
                [this](const QColor &color) { colorPanelAction(color); });
    }
    m_colorPanel->setWindowTitle(QStringLiteral("颜色"));
    if (m_drawItem) {
        // Setting the colour would emit currentColorChanged and report the item's own colour to
        // the delegate as if the user had picked it. The block ends with this scope, before the
        // dialog is shown.
        const QSignalBlocker quiet(m_colorPanel.data());
        m_colorPanel->setCurrentColor(editViewItemColor(m_drawItem->color()));
    }
    m_colorPanel->show();
    m_colorPanel->raise();
}

void QZDrawEditView::colorPanelAction(const QColor &color)
{
    // An invalid colour must not be written into the item as a colour text.
    if (!color.isValid())
        return;
    if (m_drawItem)
        m_drawItem->setColor(QZColorHexString::colorToHexString(color));
    if (m_colorView)
        m_colorView->setBackgroundColor(color);
    if (m_delegate)
        m_delegate->editViewClickColor(this, color);
}

// ---- Menus -------------------------------------------------------------------------------

std::unique_ptr<QZMenuWindowCtr> QZDrawEditView::_createMenuWc()
{
    auto menu = std::make_unique<QZMenuWindowCtr>();
    // Both line menus report to popMenuDidClickItem, which tells them apart by their pointers.
    menu->setMenuDelegate(this);
    menu->setBgColor(Qt::white);
    menu->setHoverColor(QColor(0x11, 0x6C, 0xD6));
    menu->setHighLightColor(QZColorHexString::colorWithHexString(
        QZClientConfig::shareClientConfig()->colorConfiger().tableBgColor()));
    menu->setFrame(QRectF(0, 0, 80, 40));
    return menu;
}

QZMenuWindowCtr *QZDrawEditView::lineWidthMenu()
{
    // The menu is kept between openings; clickLineWith only replaces its items.
    if (!m_lineWidthMenu)
        m_lineWidthMenu = _createMenuWc();
    return m_lineWidthMenu.get();
}

QZMenuWindowCtr *QZDrawEditView::lineTypeMenu()
{
    if (!m_lineTypeMenu)
        m_lineTypeMenu = _createMenuWc();
    return m_lineTypeMenu.get();
}

QPointF QZDrawEditView::menuAnchor(double x) const
{
    // The bar's bottom at x, on the screen, 2 lower.
    return QPointF(mapToGlobal(QPoint(int(x), height()))) + QPointF(0, 2);
}

int QZDrawEditView::lineWidthMenuPosition(qint64 width)
{
    // Width 6 gives row 4. A width that is not on offer, such as 5, or 0 for no item, gives the
    // first row.
    for (int i = 0; i < 5; ++i)
        if (kWidths[i] == width)
            return i;
    return 0;
}

void QZDrawEditView::clickLineWith()
{
    closeAllMenu();
    QList<std::shared_ptr<QZMenuItem>> items;
    for (int width : kWidths) {
        auto item = QZMenuItem::drawEditLineItem(0, width);
        // The tag carries the width to popMenuDidClickItem, which writes it into the item
        // unchanged.
        item->tag = width;
        items.append(item);
    }
    QZMenuWindowCtr *menu = lineWidthMenu();
    menu->setMenuItems(items);
    menu->popUpContextMenuAtPoint(menuAnchor(m_line2Right));
    menu->highlightMenuItemAtIndex(lineWidthMenuPosition(m_drawItem ? m_drawItem->lineWidth() : 0));
}

void QZDrawEditView::clickLineType()
{
    closeAllMenu();
    QList<std::shared_ptr<QZMenuItem>> items;
    for (int type = 0; type < 4; ++type) {
        auto item = QZMenuItem::drawEditLineItem(type, 2);
        item->tag = type;
        items.append(item);
    }
    QZMenuWindowCtr *menu = lineTypeMenu();
    menu->setMenuItems(items);
    menu->popUpContextMenuAtPoint(menuAnchor(m_line3Right));
    // Tags equal rows here, so the type serves as the index. A type outside 0 to 3 highlights
    // nothing, unlike a width not on offer, which falls back to the first row.
    if (m_drawItem && m_drawItem->lineType() >= 0 && m_drawItem->lineType() < 4)
        menu->highlightMenuItemAtIndex(int(m_drawItem->lineType()));
}

void QZDrawEditView::clickFont()
{
    closeAllMenu();
    // 0 stands for no size: a missing tag or a text that is no whole number leaves every entry
    // from 8 to 20 unchecked.
    const int current =
        m_drawItem && !m_drawItem->tagsArray().isEmpty() ? m_drawItem->tagsArray().first().textSize.toInt() : 0;
    // Made anew at every opening.
    m_fontSizeMenu = new QMenu(this);
    m_fontSizeMenu->setObjectName(QStringLiteral("fontSizeMenu"));
    // The menu deletes itself once closed, and the action group and the actions go with it as its
    // children.
    m_fontSizeMenu->setAttribute(Qt::WA_DeleteOnClose);
    // An action group is exclusive by default, so at most one size is checked.
    auto *group = new QActionGroup(m_fontSizeMenu);
    for (int size = 8; size <= 20; ++size) {
        QAction *action = m_fontSizeMenu->addAction(QString::number(size));
        action->setCheckable(true);
        action->setChecked(size == current);
        action->setData(size);
        group->addAction(action);
        connect(action, &QAction::triggered, this, [this, size] { selectFontSize(size); });
    }
    m_fontSizeMenu->popup(menuAnchor(m_areas[4].left()).toPoint());
}

void QZDrawEditView::selectFontSize(int size)
{
    if (m_lblFont)
        m_lblFont->setText(QString::number(size));
    // Only the first tag is changed, the same one that updateViewWith and clickFont read.
    if (m_drawItem && !m_drawItem->tagsArray().isEmpty())
        m_drawItem->tagsArray().first().textSize = QString::number(size);
    if (m_delegate)
        m_delegate->editViewClickFontSize(this, double(size));
}

void QZDrawEditView::popMenuDidClickItem(QZMenuWindowCtr *menu, const std::shared_ptr<QZMenuItem> &item,
                                         bool atDetailIcon)
{
    (void)atDetailIcon;
    if (!item)
        return;
    // Which menu was clicked decides what the tag means: a width from the first, a line type from
    // the second. A tag of 2 is width 2 in one and type 2 in the other.
    if (menu == m_lineWidthMenu.get()) {
        if (m_lineWidthView)
            m_lineWidthView->setLineWidth(double(item->tag));
        if (m_drawItem)
            m_drawItem->setLineWidth(item->tag);
        if (m_delegate)
            m_delegate->editViewClickLineWidth(this, double(item->tag));
    } else if (menu == m_lineTypeMenu.get()) {
        if (m_lineTypeView)
            m_lineTypeView->setLineIdx(int(item->tag));
        if (m_drawItem)
            m_drawItem->setLineType(item->tag);
        if (m_delegate)
            m_delegate->editViewClickLineType(this, item->tag);
    }
}

void QZDrawEditView::closeAllMenu()
{
    // The two line menus are only closed and stay ready for the next opening.
    if (m_lineWidthMenu && m_lineWidthMenu->isOpen())
        m_lineWidthMenu->closeWindow();
    if (m_lineTypeMenu && m_lineTypeMenu->isOpen())
        m_lineTypeMenu->closeWindow();
    if (m_fontSizeMenu) {
        m_fontSizeMenu->close();
        // Dropped because the menu is deleted after closing; clickFont makes a new one.
        m_fontSizeMenu = nullptr;
    }
}

// ---- Delete and edit ---------------------------------------------------------------------

void QZDrawEditView::clickDelete()
{
    closeAllMenu();
    // A true answer means the delegate has dealt with the deletion. With false, or with no
    // delegate, the whole window holding the bar is closed.
    if (m_delegate && m_delegate->editViewClickDelete(this))
        return;
    window()->close();
}

void QZDrawEditView::clickEdit()
{
    if (m_delegate)
        m_delegate->editViewClickEdit(this);
}
