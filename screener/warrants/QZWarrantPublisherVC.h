#pragma once

#include <QList>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QWidget>

#include <functional>

class QCheckBox;
class QZPopWindow;

// The issuer picker of the warrant screener: a "全部" check box over one
// check box per issuer, the first one kept on, off or mixed to match the
// others. Every click is reported to the form, which turns the ticked names
// into its caption and queries; the picker knows nothing of the query.
class QZWarrantPublisherVC : public QWidget
{
    Q_OBJECT

public:
    static constexpr const char *kAllTitle = "全部";
    static constexpr int kBoxWidth = 100;
    static constexpr int kBoxHeight = 18;
    static constexpr int kRowStep = 21;

    // clickAll: the "全部" box was clicked (buttons holds only it); else the
    // ticked issuer boxes, bottom to top.
    using ClickBtnBlock = std::function<void(bool clickAll, const QList<QCheckBox *> &buttons)>;

    // publisherArr: "全部" first, then the issuers' short names.
    explicit QZWarrantPublisherVC(const QStringList &publisherArr, QWidget *parent = nullptr);
    ~QZWarrantPublisherVC() override;

    // "全部" and the short names of the issuer list (QZClientConfig's
    // warrantPublisherArr records), in list order.
    static QStringList publisherNames(const QVariantList &warrantPublisherArr);
    // The pop-up for n names: 110 wide, 21 n + 14 high.
    static QSize popupSize(int names);

    // The form's caption after a click: "全部" for the all box, for every
    // issuer ticked or for none joined; else the titles joined by ",".
    // publisherCount counts "全部" too.
    static QString captionForClick(bool clickAll, const QList<QCheckBox *> &buttons, int publisherCount);
    // The caption of a plan's issuer codes: the short name of the first
    // record of each code, joined by ","; codes without a record skipped.
    static QString captionForCodes(const QStringList &codes, const QVariantList &warrantPublisherArr);

    const QStringList &publisherArr() const { return m_publisherArr; }
    // In creation order (the reverse of publisherArr): "全部" last.
    const QList<QCheckBox *> &publisherBtnArrM() const { return m_publisherBtnArrM; }
    const QList<QCheckBox *> &exceptAllBtnArrM() const { return m_exceptAllBtnArrM; }
    QCheckBox *allBtn() const;

    void setClickBtnBlock(ClickBtnBlock block) { m_clickBtnBlock = std::move(block); }

    void resetAllBtns();
    void updateOtherBtns(int state);
    // Names joined by ","; empty ticks everything.
    void updateSeletedBtnState(const QString &names);
    void checkBoxClick(QCheckBox *box);

    // The pop-up that holds the picker, made on first use: top-left at the
    // given point of the screen. The form keeps its own open flag.
    void popUpAt(const QPoint &topLeft);
    void popDown();
    bool isPoppedUp() const;
    QZPopWindow *popWindow() const;
    // The pop-up closed (a choice elsewhere, focus lost, popDown).
    void setWindowWillCloseBlock(std::function<void()> block) { m_windowWillClose = std::move(block); }

private:
    QCheckBox *setupCheckBoxBtn(const QString &title);

    QStringList m_publisherArr;
    QList<QCheckBox *> m_publisherBtnArrM;
    QList<QCheckBox *> m_exceptAllBtnArrM;
    ClickBtnBlock m_clickBtnBlock;
    QPointer<QZPopWindow> m_popWindow;
    std::function<void()> m_windowWillClose;
};
