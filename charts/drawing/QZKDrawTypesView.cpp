/*
 * Builds a palette of icon buttons from a list of section maps and reports clicks to a delegate.
 * The constructor creates the section views and buttons once, without positions; resizeEvent then
 * lays them out whenever the size differs from the last one. Sections and buttons are found again
 * by tag, the section's index and the button's position within it, which together form the index
 * path. A click clears every button, marks the new one, stores its path and tells the delegate
 * last.
 */
#include "charts/drawing/QZKDrawTypesView.h"

#include "common/QZColorHexString.h"
#include "common/QZSkinThemeManager.h"
#include "session/config/QZClientConfig.h"
#include "uikit/QZLabel.h"
#include "uikit/views/QZSelTipsButton.h"

#include <QFontDatabase>
#include <QResizeEvent>

#include <cmath>

namespace {

constexpr qint64 kSectionTag = 0x73656374;
constexpr qint64 kLineTag = 0x6c696e65;

struct DrawTypeLook
{
    const char *image;
    const char *tip;
};

// Indexed by kind, so the order is fixed and the 0 to 11 checks in the two lookups below must
// change with the length.
const DrawTypeLook kDrawTypeLooks[12] = {
    {"QZStock_draw_mouse", "选择"},       {"QZStock_draw_lineSegment", "线段"}, {"QZStock_draw_radial", "射线"},
    {"QZStock_draw_line", "直线"},        {"QZStock_draw_horzLine", "水平线"},  {"QZStock_draw_parallel", "平行线"},
    {"QZStock_draw_rectangle", "矩形"},   {"QZStock_draw_cycle", "椭圆"},       {"QZStock_draw_delta", "三角形"},
    {"QZStock_zhang", "上涨"},            {"QZStock_die", "下跌"},              {"QZStock_draw_Text", "标注"},
};

QList<qint64> drawTypesOfSection(const QVariant &section)
{
    // A section that is no map or has no "types" gives an empty list. An entry that cannot be read
    // as a number becomes 0, which is the first kind.
    QList<qint64> types;
    for (const QVariant &type : section.toMap().value(QStringLiteral("types")).toList())
        types.append(type.toLongLong());
    return types;
}

} // namespace

QZKDrawTypesView *QZKDrawTypesView::initWithKDrawTypes(const QVariantList &sections, double minHMargin,
                                                       double vMargin, const QSizeF &itemSize, QWidget *parent)
{
    if (sections.isEmpty())
        return nullptr;
    return new QZKDrawTypesView(sections, minHMargin, vMargin, itemSize, parent);
}

QZKDrawTypesView::QZKDrawTypesView(const QVariantList &sections, double minHMargin, double vMargin,
                                   const QSizeF &itemSize, QWidget *parent)
    : QZBaseView(parent)
    , m_numSections(sections.size())
    , m_arrSections(sections)
    , m_minHMargin(minHMargin)
    , m_vMargin(vMargin)
    , m_itemSize(itemSize)
{
    setObjectName(QStringLiteral("kDrawTypesView"));
    // Children are only created here. Their places come from _layoutUI, which needs the width of
    // the view.
    loadView();
}

QString QZKDrawTypesView::imgWithKLineDrawType(qint64 type)
{
    return type >= 0 && type <= 11 ? QString::fromLatin1(kDrawTypeLooks[type].image) : QString();
}

QString QZKDrawTypesView::tipsWithKLineDrawType(qint64 type)
{
    return type >= 0 && type <= 11 ? QString::fromUtf8(kDrawTypeLooks[type].tip) : QString();
}

void QZKDrawTypesView::loadView()
{
    setBackgroundColor(Qt::white);
    QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
    for (qsizetype s = 0; s < m_arrSections.size(); ++s) {
        const QVariantMap section = m_arrSections[s].toMap();
        auto *view = new QZBaseView(this);
        // The tag is the base plus the index, which is how _sectionViewWithIndex finds the view
        // later.
        view->setTag(kSectionTag + s);
        view->setObjectName(QStringLiteral("drawTypeSection%1").arg(s));
        auto *line = new QZBaseView(view);
        line->setTag(kLineTag);
        line->setBackgroundColor(Qt::transparent);
        if (section.contains(QStringLiteral("title"))) {
            auto *title = new QZLabel(view);
            title->setObjectName(QStringLiteral("drawTypeTitle"));
            QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
            font.setPixelSize(13);
            title->setFont(font);
            title->setTextColor(QZColorHexString::colorWithHexString(
                QZClientConfig::shareClientConfig()->colorConfiger().txtMainColor()));
            title->setText(section.value(QStringLiteral("title")).toString());
        }
        const QList<qint64> types = drawTypesOfSection(section);
        for (qsizetype i = 0; i < types.size(); ++i) {
            // A kind outside 0 to 11 still gets a button, with no image and no tip, so the
            // positions of the buttons after it stay in step with "types".
            const QString image = imgWithKLineDrawType(types[i]);
            const QString path = image.isEmpty() ? QString() : skin->imageStringForName(image);
            auto *button = new QZSelTipsButton(QRect(QPoint(0, 0), m_itemSize.toSize()), path,
                                               tipsWithKLineDrawType(types[i]), QSizeF(45, 18), view);
            button->setObjectName(QStringLiteral("drawType%1").arg(types[i]));
            button->setHoverImageName(path);
            button->setNeedHover(true);
            button->setHoverBgColor(QZColorHexString::colorWithHexString(QStringLiteral("e5e5e5")));
            button->setDefBgColor(Qt::white);
            button->setSelBgColor(Qt::lightGray);
            button->setMyTag(i);
            // The path holds the position in the section, not the kind. With types 3, 7, 9, a
            // click on kind 7 in the first section reports item 1, section 0, and the receiver
            // must look the kind up in its own list.
            const IndexPath path_{i, s};
            button->setClickBlock([this, path_](QZTipsButton *) { clickButton(path_); });
        }
        m_sectionViews.append(view);
    }
}

void QZKDrawTypesView::clickButton(IndexPath path)
{
    // The order matters: deselectAll also resets the stored path, so the path is set after it.
    // Passing false to selectType keeps it from calling back into this method.
    deselectAll(false);
    selectType(path, false);
    m_indexPath = path;
    // Called last, so the delegate can already read the new selection from indexPath().
    if (m_delegate)
        m_delegate->kDrawTypesDidClick(this, path.item, path.section);
}

QZBaseView *QZKDrawTypesView::_sectionViewWithIndex(qint64 section) const
{
    for (QZBaseView *view : m_sectionViews)
        if (view->tag() == kSectionTag + section)
            return view;
    return nullptr;
}

QZSelTipsButton *QZKDrawTypesView::_btnWithIndexPath(IndexPath path) const
{
    QZBaseView *section = _sectionViewWithIndex(path.section);
    if (!section)
        return nullptr;
    // Only direct children are searched, and the tag compared is the one set from the loop index
    // in loadView.
    for (QZSelTipsButton *button : section->findChildren<QZSelTipsButton *>(Qt::FindDirectChildrenOnly))
        if (button->myTag() == path.item)
            return button;
    return nullptr;
}

void QZKDrawTypesView::selectType(IndexPath path, bool trigger)
{
    if (QZSelTipsButton *button = _btnWithIndexPath(path)) {
        button->setSelectState();
        // A click follows only if this path is already the stored one. Otherwise the button is
        // just marked, with indexPath() unchanged and the other buttons left as they are.
        if (trigger && m_indexPath == path)
            clickButton(path);
    }
}

void QZKDrawTypesView::deselectType(IndexPath path, bool trigger)
{
    if (QZSelTipsButton *button = _btnWithIndexPath(path)) {
        button->cleanSelectState();
        // With trigger set, the click selects the button again and stores its path, so the net
        // effect is a repeated click, not a cleared button.
        if (trigger)
            clickButton(path);
    }
}

void QZKDrawTypesView::deselectAll(bool trigger)
{
    (void)trigger; // never runs a click
    // Goes through every button instead of the stored path, because selectType can mark a button
    // without storing it.
    for (QZBaseView *section : m_sectionViews)
        for (QZSelTipsButton *button : section->findChildren<QZSelTipsButton *>(Qt::FindDirectChildrenOnly))
            button->cleanSelectState();
    m_indexPath.reset();
}

void QZKDrawTypesView::resizeEvent(QResizeEvent *event)
{
    QZBaseView::resizeEvent(event);
    // Skips a layout for an unchanged size. The check sits here only, so a direct call to
    // _layoutUI always does the work.
    if (QSizeF(size()) == m_currentSize)
        return;
    m_currentSize = QSizeF(size());
    _layoutUI();
}

void QZKDrawTypesView::_layoutUI()
{
    if (m_arrSections.isEmpty())
        return;
    const double W = width();
    const double w = m_itemSize.width();
    const double h = m_itemSize.height();
    // A palette too narrow for one button keeps one column.
    const qint64 n = std::max<qint64>(1, qint64(std::floor((W - m_minHMargin) / (w + m_minHMargin))));
    // The space left over is shared equally between the n columns and both edges. With W 200, a
    // button width of 40 and a minimum margin of 5, n is floor(195 / 45) = 4 and g is (200 - 160)
    // / 5 = 8.
    const double g = (W - double(n) * w) / double(n + 1);
    double y = 0;
    for (qsizetype s = 0; s < m_arrSections.size(); ++s) {
        QZBaseView *view = _sectionViewWithIndex(s);
        if (!view)
            return;
        const QVariantMap section = m_arrSections[s].toMap();
        const qsizetype count = drawTypesOfSection(section).size();
        // Rounds up: 12 buttons in 5 columns need (12 + 4) / 5 = 3 rows, and no buttons need 0.
        const qint64 rows = (count + n - 1) / n;
        const bool titled = section.contains(QStringLiteral("title"));
        // One margin above each row and one below the last, 1 for the line at the top, and the
        // title with its own margin. Two rows of height 30 with a margin of 5 and a title of 18
        // give 15 + 60 + 1 + 23 = 99.
        const double height = double(rows + 1) * m_vMargin + double(rows) * h + 1 + (titled ? m_titleHeight + m_vMargin : 0);
        view->setGeometry(QRectF(0, y, W, height).toRect());
        double top = m_vMargin + 1;
        for (QZBaseView *sub : view->findChildren<QZBaseView *>(Qt::FindDirectChildrenOnly))
            if (sub->tag() == kLineTag)
                sub->setGeometry(0, 0, int(W), 1);
        if (auto *title = view->findChild<QZLabel *>(QString(), Qt::FindDirectChildrenOnly)) {
            title->setGeometry(QRectF(m_vMargin, m_vMargin + 1, 100, m_titleHeight).toRect());
            // Must agree with the height above. In that example the buttons start at 29, the
            // second row at 64, and its end at 94 leaves the last margin of 5.
            top = m_vMargin + 1 + m_titleHeight + m_vMargin;
        }
        for (QZSelTipsButton *button : view->findChildren<QZSelTipsButton *>(Qt::FindDirectChildrenOnly)) {
            const qint64 i = button->myTag();
            // The remainder gives the column and the quotient the row: with 4 columns, button 5
            // stands in column 1 of row 1, both counted from 0.
            button->setGeometry(QRectF(g + (g + w) * double(i % n), top + (h + m_vMargin) * double(i / n), w, h)
                                    .toRect());
        }
        // Sections are stacked without a gap, as each height already holds its margins.
        y += height;
    }
}
