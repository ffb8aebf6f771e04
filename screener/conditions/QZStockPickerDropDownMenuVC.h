#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QWidget>

#include <functional>

class QCheckBox;
class QZScrollView;

// The drop-down entry record: made once per entry, all selected. Clicks do
// not touch it; the boxes' states are the selection.
struct QZStockPickerMenuModel
{
    QString title;
    bool isSelected = true;
};

// The multi-select list behind the industry and concept choices: one check
// box per entry, headed by the all entry "全部", whose box shows on, off or
// mixed after the others. Every click is reported; refilling and resetting
// are silent. The host shows it in a pop-up of its own.
class QZStockPickerDropDownMenuVC : public QWidget
{
    Q_OBJECT

public:
    // clickAll: the all entry was clicked, buttons then holds only its box;
    // otherwise the ticked entry boxes in reverse menu order.
    using ClickBtnBlock = std::function<void(bool clickAll, const QList<QCheckBox *> &buttons)>;

    static constexpr int kDocumentWidth = 110;
    static constexpr int kBoxPitch = 21;
    static constexpr int kBottomMargin = 7;

    // menuArr: entries {"industryName": title}, the all entry first.
    explicit QZStockPickerDropDownMenuVC(const QVariantList &menuArr, QWidget *parent = nullptr);
    ~QZStockPickerDropDownMenuVC() override;

    // A hidden drop-down, child of owner, whose clicks reach the owner's
    // handleDropMenuString with goal for as long as the owner lives.
    template <class Owner>
    static QZStockPickerDropDownMenuVC *makeForOwner(Owner *owner, const QVariantList &menuArr, const QString &goal)
    {
        auto *menu = new QZStockPickerDropDownMenuVC(menuArr, owner);
        menu->hide();
        QPointer<Owner> weakOwner(owner);
        menu->setClickBtnBlock([weakOwner, goal](bool clickAll, const QList<QCheckBox *> &buttons) {
            if (weakOwner)
                weakOwner->handleDropMenuString(buttons, clickAll, goal);
        });
        return menu;
    }

    QWidget *view() { return this; }
    const QVariantList &menuArr() const { return m_menuArr; }
    void setClickBtnBlock(ClickBtnBlock block) { m_clickBtnBlock = std::move(block); }

    // Every box, the all entry's included (last), in reverse menu order.
    const QList<QCheckBox *> &menuBtnArrM() const { return m_menuBtnArrM; }
    const QList<QCheckBox *> &exceptAllBtnArrM() const { return m_exceptAllBtnArrM; }
    const QList<QZStockPickerMenuModel> &modelArrM() const { return m_modelArrM; }
    QZScrollView *scrollView() const { return m_scrollView; }
    QWidget *documentView() const { return m_documentView; }
    // The all entry's box, or null for an empty list.
    QCheckBox *allButton() const;

    void changeSourceDataArr(const QVariantList &menuArr);
    void resetAllBtns();
    // state: Qt::Checked, Qt::Unchecked or Qt::PartiallyChecked.
    void updateOtherBtns(Qt::CheckState state);
    void changeSelectedBtnArr(const QStringList &titles);
    void updateSeletedBtnState(const QString &titles);
    // The action of every box, after the box has taken its next state.
    void checkBoxClick(QCheckBox *sender);

private:
    void setupUI();
    void configMenuUI();
    QCheckBox *setupCheckBoxBtn(const QString &title);
    void setAllButtonByCount(qsizetype ticked);

    QVariantList m_menuArr;
    QList<QCheckBox *> m_menuBtnArrM;
    QList<QCheckBox *> m_exceptAllBtnArrM;
    QList<QZStockPickerMenuModel> m_modelArrM;
    QZScrollView *m_scrollView = nullptr;
    QWidget *m_documentView = nullptr;
    ClickBtnBlock m_clickBtnBlock;
};
