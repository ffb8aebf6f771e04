#pragma once

#include "market/widgets/QZShowViewModel.h"

#include <QList>
#include <QWidget>

#include <functional>

class QLabel;
class QScrollArea;
class QZButton;

// The block drop-down grid: names in columns of fixed width under their
// group letters, "全部" on top; a click reports the entry. Colours come from
// the skin when it is built.
class QZShowView : public QWidget
{
    Q_OBJECT

public:
    using DidSelectItem = std::function<void(const qz::QZShowViewModel::Entry &entry)>;

    // The fixed grid (the Hong Kong and US pages).
    QZShowView(const QRectF &frame, const QVariantList &data, qint64 count, bool needTopRow,
               const QString &selectedItemCode, qint64 type, QWidget *parent = nullptr);
    // The scrolling grid of six columns.
    QZShowView(const QRectF &frame, const QVariantList &data, const QString &selectedItemCode,
               QWidget *parent = nullptr);

    const qz::QZShowViewModel &model() const { return m_model; }
    void setDidSelectItem(DidSelectItem block) { m_didSelectItem = std::move(block); }
    QZButton *firstNameBtn() const { return m_firstNameBtn; }
    const QList<QZButton *> &nameBtnArrM() const { return m_nameBtnArrM; }
    const QList<QLabel *> &letterFields() const { return m_letters; }
    // Re-colours by the chosen item's code and name.
    void updateSelectedItemColor(const QString &code, const QString &name);
    void nameBtnClick(QZButton *button);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void build(QWidget *host, double hostHeight, bool bands);
    void recolour();

    qz::QZShowViewModel m_model;
    DidSelectItem m_didSelectItem;
    QScrollArea *m_scrollView = nullptr;
    QZButton *m_firstNameBtn = nullptr;
    QList<QZButton *> m_nameBtnArrM;
    QList<QLabel *> m_letters;
};
