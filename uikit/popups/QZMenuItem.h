#pragma once

#include <QPixmap>
#include <QString>

#include <memory>

class QZMenuWindowCtr;

// One row of a kit menu (QZMenuWindowCtr).
class QZMenuItem
{
public:
    enum ItemType { Ordinary = 0, Separator = 2, EditLine = 3 };

    static inline const QString kSeparatorTitle = QStringLiteral("--[SEPERATOR]--");

    explicit QZMenuItem(const QString &title = QString());
    // A stock row: the code is the title.
    QZMenuItem(const QString &code, const QString &name, const QString &market);

    static std::shared_ptr<QZMenuItem> initWithTitle(const QString &title);
    static std::shared_ptr<QZMenuItem> initWithCode(const QString &code, const QString &name,
                                                    const QString &market);
    static std::shared_ptr<QZMenuItem> seperatorItem();
    // A line-sample row of the drawing tools' menus.
    static std::shared_ptr<QZMenuItem> drawEditLineItem(int lineIdx, double width);

    QString title;
    QPixmap image;
    QPixmap highlightedImage;
    QPixmap detailImage;
    QPixmap highlightedDetailImage;
    // The menu opened beside this row.
    std::shared_ptr<QZMenuWindowCtr> submenu;
    qint64 tag = 0;
    // 0 ordinary, 2 separator, 3 line sample, any other the code/name/market row.
    int itemType = Ordinary;
    bool enabled = true;
    bool showIcon = false;
    bool showDetailIcon = false;
    QString name;
    QString market;
    double lineWidth = 0;
    int lineIdx = 0;

    bool isSeparatorItem() const { return itemType == Separator; }
};
