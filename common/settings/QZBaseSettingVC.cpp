/*
 * Builds the page as a grid of caption, pop-up and optional note, and passes each user choice to
 * QZBaseSettingModel. Frequency, language and superimposed tags are only handed to the model. Skin
 * and rise/fall colours also go through the skin manager, which gets a callback that closes the
 * settings window if the page still exists. The panel behind the rows is painted from the event
 * filter on m_bgView.
 */
#include "common/settings/QZBaseSettingVC.h"

#include "common/QZColorHexString.h"
#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "common/settings/QZBaseSettingModel.h"
#include "uikit/QZEventFilter.h"
#include "uikit/QZLabel.h"
#include "uikit/QZPopUpButton.h"

#include <QEvent>
#include <QGridLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

// Used both as the item's title and as the text upDownColorBtnClick compares the choice with, so
// the two cannot drift apart.
const QString QZBaseSettingVC::kRedRisesTitle = QStringLiteral("红涨绿跌");

namespace {

// The white skin's light panel and its captions; the dark skin takes its
// own colours, so no light block stands in a dark window.
const QString kQzBaseSettingPanelColor = QStringLiteral("#E2E2E2");
const QString kQzBaseSettingCaptionColor = QStringLiteral("#262A33");
const QString kQzBaseSettingNoteColor = QStringLiteral("#6B7280");
constexpr double kQzBaseSettingPanelRadius = 3.0;
constexpr int kQzBaseSettingPopUpWidth = 168;
constexpr qint64 kQzBaseSettingDarkSkin = 1;

// Asks for the skin on each call. The panel colour is fetched at every paint and so follows the
// current skin, whereas caption and note colours are fixed when addRow runs. A skin ID other than
// 1 gets the white skin's colour.
QColor baseSettingColor(const QString &white, const char *darkKey)
{
    QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
    return skin->skinID() == kQzBaseSettingDarkSkin ? skin->colorForName(darkKey)
                                                    : QZColorHexString::colorWithHexString(white);
}

} // namespace

QColor QZBaseSettingVC::panelColor()
{
    return baseSettingColor(kQzBaseSettingPanelColor, qz::kTheme_kmain_bg2);
}

QColor QZBaseSettingVC::captionColor()
{
    return baseSettingColor(kQzBaseSettingCaptionColor, qz::kTheme_t_main);
}

QZBaseSettingVC::QZBaseSettingVC(QWidget *parent)
    : QWidget(parent)
{
    // The order matters: viewDidLoad selects items in pop-ups that buildView has to create and
    // fill first.
    buildView();
    viewDidLoad();
}

QZBaseSettingVC::~QZBaseSettingVC() = default;

void QZBaseSettingVC::buildView()
{
    setObjectName(QStringLiteral("QZBaseSettingVC"));
    // Clear: the window's own background shows around the panel.
    setAutoFillBackground(false);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(12, 10, 12, 12);
    m_bgView = new QWidget(this);
    m_bgView->setObjectName(QStringLiteral("bgView"));
    m_bgView->installEventFilter(this);
    outer->addWidget(m_bgView);

    auto *grid = new QGridLayout(m_bgView);
    grid->setContentsMargins(24, 10, 16, 10);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(6);
    // The note column takes the spare width, so captions and pop-ups stay together on the left
    // when the window grows.
    grid->setColumnStretch(2, 1);

    m_changeThemeBtn = addRow(QStringLiteral("皮肤"));
    m_changeThemeBtn->addItemWithTitle(QStringLiteral("白色"), ThemeWhite);
    m_changeThemeBtn->addItemWithTitle(QStringLiteral("深蓝"), ThemeDark);

    m_offerFrequencyBtn = addRow(QStringLiteral("行情推送频率"));
    const QStringList frequencies{QStringLiteral("1次/秒"), QStringLiteral("2次/秒"),
                                  QStringLiteral("3次/秒"), QStringLiteral("4次/秒"),
                                  QStringLiteral("5次/秒")};
    // The tag is the position in the list and also the number the model stores, so the titles must
    // stay in this order: position 2 is three pushes a second, which the model turns into 0.33 s.
    for (int tag = 0; tag < frequencies.size(); ++tag)
        m_offerFrequencyBtn->addItemWithTitle(frequencies.at(tag), tag);

    m_upDownColorBtn = addRow(QStringLiteral("涨跌颜色"));
    m_upDownColorBtn->addItemWithTitle(kRedRisesTitle, 0);
    m_upDownColorBtn->addItemWithTitle(QStringLiteral("绿涨红跌"), 1);

    m_changeLaguageType = addRow(QStringLiteral("界面语言"), QStringLiteral("重启后生效"));
    m_changeLaguageType->addItemWithTitle(QStringLiteral("简体中文"), LanguageHans);
    m_changeLaguageType->addItemWithTitle(QStringLiteral("繁體中文"), LanguageHant);

    m_stockSuperimposeBtn = addRow(QStringLiteral("叠加品种标签"));
    m_stockSuperimposeBtn->addItemWithTitle(QStringLiteral("显示"), SuperimposeOn);
    m_stockSuperimposeBtn->addItemWithTitle(QStringLiteral("隐藏"), SuperimposeOff);

    // QComboBox sends activated for a choice by the user, even of the item already selected, but
    // not when code changes the current index. Showing the stored values therefore does not write
    // them back.
    const auto connectAction = [this](QZPopUpButton *button,
                                      void (QZBaseSettingVC::*action)(QZPopUpButton *),
                                      Qt::ConnectionType type = Qt::AutoConnection) {
        // Guarded because a queued call runs later, when the pop-up may already be deleted; the
        // call is then dropped. The page itself is the connection's context, so its own deletion
        // ends the connection.
        QPointer<QZPopUpButton> sender(button);
        connect(
            button, &QComboBox::activated, this,
            [this, sender, action] {
                if (sender)
                    (this->*action)(sender);
            },
            type);
    };
    // A skin or colour choice rebuilds the windows, this one with its lists:
    // it runs once the list has finished telling the choice, which it still
    // does after this page's handler.
    connectAction(m_changeThemeBtn, &QZBaseSettingVC::changeThemeBtnClick, Qt::QueuedConnection);
    connectAction(m_offerFrequencyBtn, &QZBaseSettingVC::offerFrequencyBtnClick);
    connectAction(m_upDownColorBtn, &QZBaseSettingVC::upDownColorBtnClick, Qt::QueuedConnection);
    connectAction(m_changeLaguageType, &QZBaseSettingVC::languageChangeTypeAction);
    connectAction(m_stockSuperimposeBtn, &QZBaseSettingVC::selectStockSuperimpose);
}

// Appends one row at m_rows and returns its pop-up still without items, for the caller to fill.
// The rows appear in the order of the calls. An empty note leaves the third column of that row
// unused.
QZPopUpButton *QZBaseSettingVC::addRow(const QString &caption, const QString &note)
{
    // The cast is unchecked, so buildView must have given m_bgView its grid layout before the
    // first call.
    auto *grid = static_cast<QGridLayout *>(m_bgView->layout());
    auto *label = new QZLabel(caption, m_bgView);
    label->setTextColor(captionColor());
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(label, m_rows, 0);

    auto *button = new QZPopUpButton(m_bgView);
    button->setFixedWidth(kQzBaseSettingPopUpWidth);
    label->setBuddy(button);
    grid->addWidget(button, m_rows, 1);

    if (!note.isEmpty()) {
        auto *noteLabel = new QZLabel(note, m_bgView);
        noteLabel->setTextColor(baseSettingColor(kQzBaseSettingNoteColor, qz::kTheme_t_explain));
        grid->addWidget(noteLabel, m_rows, 2);
    }
    ++m_rows;
    return button;
}

// Language and skin may have no usable stored value, in which case their pop-ups keep the
// selection they had after building. The other three tags have a fallback in the model and are
// selected unconditionally.
void QZBaseSettingVC::viewDidLoad()
{
    m_upDownColorBtn->selectItemWithTag(QZBaseSettingModel::upDownColorTag());
    if (const auto tag = QZBaseSettingModel::languageTag())
        m_changeLaguageType->selectItemWithTag(*tag);
    m_offerFrequencyBtn->selectItemWithTag(QZBaseSettingModel::offerFrequencyTag());
    if (const auto tag = QZBaseSettingModel::themeTag())
        m_changeThemeBtn->selectItemWithTag(*tag);
    m_stockSuperimposeBtn->selectItemWithTag(QZBaseSettingModel::stockSuperimposeTag());
}

void QZBaseSettingVC::changeThemeBtnClick(QZPopUpButton *sender)
{
    // Runs the switch only for another skin than the stored one; the page and
    // its window may be gone afterwards, so nothing of this is touched again.
    QPointer<QZBaseSettingVC> self(this);
    // The tag is read as an argument, before the switch can take the pop-up away. The callback
    // holds only the guarded pointer, so it does nothing once the page is gone.
    QZSkinThemeManager::shareSkinManager()->changeThemeStyle(sender->selectedTag(), [self] {
        if (self)
            self->closeSettingsWindow();
    });
}

void QZBaseSettingVC::offerFrequencyBtnClick(QZPopUpButton *sender)
{
    QZBaseSettingModel::storeOfferFrequency(sender->selectedTag());
}

void QZBaseSettingVC::upDownColorBtnClick(QZPopUpButton *sender)
{
    // The same choice again still rewrites the colours and rebuilds.
    QZBaseSettingModel::storeUpDownColor(sender->titleOfSelectedItem() != kRedRisesTitle);
    QPointer<QZBaseSettingVC> self(this);
    // Comes after the store, so the rebuilt windows pick up the colours just written.
    QZSkinThemeManager::shareSkinManager()->rebuildForNewColours([self] {
        if (self)
            self->closeSettingsWindow();
    });
}

void QZBaseSettingVC::languageChangeTypeAction(QZPopUpButton *sender)
{
    QZBaseSettingModel::storeLanguage(sender->selectedTag());
}

void QZBaseSettingVC::selectStockSuperimpose(QZPopUpButton *sender)
{
    QZBaseSettingModel::storeStockSuperimpose(sender->selectedTag());
}

void QZBaseSettingVC::closeSettingsWindow()
{
    // This is the top-level window around the page, or the page itself when it has no parent.
    QWidget *settingsWindow = window();
    if (settingsWindow && settingsWindow->isVisible())
        settingsWindow->close();
}

// Paints the rounded panel in place of m_bgView's own painting. A painter may be opened on
// m_bgView here because the filter runs while that widget's paint event is being delivered.
// Returning true keeps the event from the widget itself; its child controls get their own paint
// events and still draw on top.
bool QZBaseSettingVC::eventFilter(QObject *watched, QEvent *event)
{
    if (qz::isEventFor(watched, event, QEvent::Paint, m_bgView)) {
        QPainter painter(m_bgView);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath panel;
        panel.addRoundedRect(QRectF(m_bgView->rect()), kQzBaseSettingPanelRadius,
                             kQzBaseSettingPanelRadius);
        painter.fillPath(panel, panelColor());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
