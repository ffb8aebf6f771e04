#include "uikit/popups/QZMenuItem.h"

#include "uikit/popups/QZMenuWindowCtr.h"

QZMenuItem::QZMenuItem(const QString &title)
    : title(title)
{
}

QZMenuItem::QZMenuItem(const QString &code, const QString &name, const QString &market)
    : title(code)
    , name(name)
    , market(market)
{
}

std::shared_ptr<QZMenuItem> QZMenuItem::initWithTitle(const QString &title)
{
    return std::make_shared<QZMenuItem>(title);
}

std::shared_ptr<QZMenuItem> QZMenuItem::initWithCode(const QString &code, const QString &name,
                                                     const QString &market)
{
    return std::make_shared<QZMenuItem>(code, name, market);
}

std::shared_ptr<QZMenuItem> QZMenuItem::seperatorItem()
{
    auto item = std::make_shared<QZMenuItem>(kSeparatorTitle);
    item->itemType = Separator;
    return item;
}

std::shared_ptr<QZMenuItem> QZMenuItem::drawEditLineItem(int lineIdx, double width)
{
    auto item = std::make_shared<QZMenuItem>(kSeparatorTitle);
    item->itemType = EditLine;
    item->lineIdx = lineIdx;
    item->lineWidth = width;
    return item;
}
