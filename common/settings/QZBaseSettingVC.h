#pragma once

#include "uikit/QZPopUpButton.h"

#include <QColor>
#include <QPointer>
#include <QWidget>

// The basic settings page: skin, quote push frequency, rise/fall colours,
// interface language and superimposed-stock tags, one pop-up each. It shows
// the stored values when built and writes a choice at once. A new skin or
// rise/fall convention closes the settings window and rebuilds the main
// window, so the page never has to restyle itself.
class QZBaseSettingVC : public QWidget
{
    Q_OBJECT

public:
    // Item tags of the pop-ups.
    enum ThemeTag : qint64 { ThemeWhite = 0, ThemeDark = 1 };
    enum LanguageTag : qint64 { LanguageHans = 0, LanguageHant = 1 };
    enum SuperimposeTag : qint64 { SuperimposeOn = 0, SuperimposeOff = 1 };

    // The rise/fall item that means red rises; every other item means green rises.
    static const QString kRedRisesTitle; // "红涨绿跌"

    explicit QZBaseSettingVC(QWidget *parent = nullptr);
    ~QZBaseSettingVC() override;

    QWidget *bgView() const { return m_bgView; }
    // The panel behind the controls and its captions, in the skin shown.
    static QColor panelColor();
    static QColor captionColor();
    QZPopUpButton *changeThemeBtn() const { return m_changeThemeBtn; }
    QZPopUpButton *offerFrequencyBtn() const { return m_offerFrequencyBtn; }
    QZPopUpButton *upDownColorBtn() const { return m_upDownColorBtn; }
    QZPopUpButton *changeLaguageType() const { return m_changeLaguageType; }
    QZPopUpButton *stockSuperimposeBtn() const { return m_stockSuperimposeBtn; }

    // The pop-ups' actions, each with the pop-up that was chosen from.
    void changeThemeBtnClick(QZPopUpButton *sender);
    void offerFrequencyBtnClick(QZPopUpButton *sender);
    void upDownColorBtnClick(QZPopUpButton *sender);
    void languageChangeTypeAction(QZPopUpButton *sender);
    void selectStockSuperimpose(QZPopUpButton *sender);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildView();
    // Selects the stored values.
    void viewDidLoad();
    QZPopUpButton *addRow(const QString &caption, const QString &note = QString());
    // Closes the window the page is shown in, when it is on screen.
    void closeSettingsWindow();

    QPointer<QWidget> m_bgView;
    QPointer<QZPopUpButton> m_changeThemeBtn;
    QPointer<QZPopUpButton> m_offerFrequencyBtn;
    QPointer<QZPopUpButton> m_upDownColorBtn;
    QPointer<QZPopUpButton> m_changeLaguageType;
    QPointer<QZPopUpButton> m_stockSuperimposeBtn;
    int m_rows = 0;
};
