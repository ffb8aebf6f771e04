/*
 * Builds the form for a custom quantity preset, either a fraction or a share count, and saves what
 * is entered. An edit goes through controlTextDidChange, which filters the field and rewrites its
 * preview; an add button then checks that preview and hands its text to the preset logic. The
 * preview labels are therefore the data that is saved, not just decoration. Market and side are
 * read at the moment of saving. Colours come from the skin and are applied again when the style
 * changes.
 */
#include "trade/ticket/QZDealSetNumVC.h"

#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "platform/QZScheduler.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>

namespace {

constexpr int kFieldHeight = 22;

QLineEdit *qzSetNumField(QWidget *parent, const char *name, const QRect &frame)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setGeometry(frame);
    field->setAlignment(Qt::AlignCenter);
    return field;
}

QLabel *qzSetNumLabel(QWidget *parent, const char *name, const QString &text, const QRect &frame,
                      Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(frame);
    label->setAlignment(alignment);
    return label;
}

QPushButton *qzSetNumButton(QWidget *parent, const char *name, int tag, const QRect &frame)
{
    auto *button = new QPushButton(QStringLiteral("添加"), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setProperty("tag", tag);
    button->setGeometry(frame);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// Changes one role on a copy of the palette, so the widget's other colours stay.
void qzSetTextColor(QWidget *widget, QPalette::ColorRole role, const QColor &color)
{
    QPalette palette = widget->palette();
    palette.setColor(role, color);
    widget->setPalette(palette);
}

} // namespace

QZDealSetNumVC::QZDealSetNumVC(bool isBuy, QZDealLockLogic::Store store, QWidget *parent)
    : QWidget(parent), m_isBuy(isBuy), m_logic(std::move(store))
{
    setObjectName(QStringLiteral("QZDealSetNumVC"));
    resize(205, 124);
    // Fraction of the maximum.
    m_positionCaption = qzSetNumLabel(this, "positionCaption", QStringLiteral("仓位"),
                                      QRect(10, 10, 30, kFieldHeight));
    m_positionMoleTxt = qzSetNumField(this, "positionMoleTxt", QRect(40, 10, 26, kFieldHeight));
    m_slash = qzSetNumLabel(this, "slash", QStringLiteral("/"), QRect(66, 10, 10, kFieldHeight),
                            Qt::AlignCenter);
    m_positionDenoTxt = qzSetNumField(this, "positionDenoTxt", QRect(76, 10, 26, kFieldHeight));
    m_positionTxt =
        qzSetNumLabel(this, "positionTxt", QString::fromUtf8(QZDealSetNumLogic::kEmptyFraction),
                      QRect(106, 10, 60, kFieldHeight));
    m_positionAddBtn = qzSetNumButton(this, "positionAddBtn", 0, QRect(163, 10, 36, kFieldHeight));
    m_positionAddSuceTxt =
        qzSetNumLabel(this, "positionAddSuceTxt", QString(), QRect(40, 34, 155, 16));
    // A share count.
    m_numCaption =
        qzSetNumLabel(this, "numCaption", QStringLiteral("数量"), QRect(10, 62, 30, kFieldHeight));
    m_numTextFiled = qzSetNumField(this, "numTextFiled", QRect(40, 62, 62, kFieldHeight));
    m_numTxt = qzSetNumLabel(this, "numTxt", QString::fromUtf8(QZDealSetNumLogic::kEmptyCount),
                             QRect(106, 62, 60, kFieldHeight));
    m_numAddBtn = qzSetNumButton(this, "numAddBtn", 1, QRect(163, 62, 36, kFieldHeight));
    m_numAddSuceTxt = qzSetNumLabel(this, "numAddSuceTxt", QString(), QRect(40, 86, 155, 16));
    m_positionAddSuceTxt->hide();
    m_numAddSuceTxt->hide();
    initializationInterface();
}

void QZDealSetNumVC::initializationInterface()
{
    // textEdited fires for user edits only, so the setText in controlTextDidChange does not call
    // back into it.
    for (QLineEdit *field : {m_positionMoleTxt, m_positionDenoTxt, m_numTextFiled})
        connect(field, &QLineEdit::textEdited, this,
                [this, field] { controlTextDidChange(field); });
    connect(m_positionAddBtn, &QPushButton::clicked, this, &QZDealSetNumVC::addPositionAction);
    connect(m_numAddBtn, &QPushButton::clicked, this, &QZDealSetNumVC::addNumAction);
    dressFromSkin();
    // The form is not shown yet; Qt keeps this choice and gives the field the focus once the
    // window is active.
    m_positionMoleTxt->setFocus();
}

void QZDealSetNumVC::dressFromSkin()
{
    QZSkinThemeManager *skin = QZSkinThemeManager::shareSkinManager();
    const QColor text = skin->colorForName(qz::kTheme_t_main);
    for (QLabel *label : {m_positionCaption, m_slash, m_positionTxt, m_positionAddSuceTxt,
                          m_numCaption, m_numTxt, m_numAddSuceTxt})
        qzSetTextColor(label, QPalette::WindowText, text);
    for (QLineEdit *field : {m_positionMoleTxt, m_positionDenoTxt, m_numTextFiled}) {
        QPalette palette = field->palette();
        palette.setColor(QPalette::Base, skin->colorForName(qz::kTheme_trade_txt_bg));
        palette.setColor(QPalette::Text, text);
        field->setPalette(palette);
    }
    // The add buttons read in blue.
    for (QPushButton *button : {m_positionAddBtn, m_numAddBtn})
        qzSetTextColor(button, QPalette::ButtonText, QColor(0x46, 0x98, 0xFB));
    update();
}

void QZDealSetNumVC::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // setPalette raises PaletteChange, not StyleChange, so redressing here does not start itself
    // again.
    if (event->type() == QEvent::StyleChange)
        dressFromSkin();
}

void QZDealSetNumVC::paintEvent(QPaintEvent *event)
{
    (void)event;
    QPainter painter(this);
    // The colour is looked up at every paint, so update() is enough to pick up a new skin.
    painter.fillRect(rect(),
                     QZSkinThemeManager::shareSkinManager()->colorForName(qz::kTheme_kmain_bg));
}

void QZDealSetNumVC::controlTextDidChange(QLineEdit *field)
{
    const QZDealSetNumLogic::Field kind =
        field == m_positionMoleTxt   ? QZDealSetNumLogic::Field::Numerator
        : field == m_positionDenoTxt ? QZDealSetNumLogic::Field::Denominator
                                     : QZDealSetNumLogic::Field::Count;
    const QString filtered = QZDealSetNumLogic::filteredText(field->text(), kind);
    // Unchanged text is left alone because setText moves the cursor to the end, which would
    // disturb typing in the middle.
    if (filtered != field->text())
        field->setText(filtered);
    // The previews read the fields again, so they must come after the filtered text is written
    // back: a numerator typed as 12 previews as 1.
    if (kind == QZDealSetNumLogic::Field::Count)
        m_numTxt->setText(QZDealSetNumLogic::countPreview(m_numTextFiled->text()));
    else
        m_positionTxt->setText(QZDealSetNumLogic::fractionPreview(m_positionMoleTxt->text(),
                                                                  m_positionDenoTxt->text()));
}

void QZDealSetNumVC::addPositionAction()
{
    // The message is written before the label is shown, and it is shown for a refused entry as
    // well.
    addDataToPreference(0);
    timeDelayAction(m_positionAddSuceTxt);
}

void QZDealSetNumVC::addNumAction()
{
    addDataToPreference(1);
    timeDelayAction(m_numAddSuceTxt);
}

void QZDealSetNumVC::addDataToPreference(int tag)
{
    // Built here rather than in the constructor, since setMarkeType and setIsBuy may change the
    // target after the form is made.
    const QString key = QZDealLockLogic::presetKey(m_markeType, m_isBuy);
    const QZDealSetNumLogic::Check check =
        tag != 0 ? QZDealSetNumLogic::checkCount(m_numTxt->text())
                 : QZDealSetNumLogic::checkFraction(
                       m_positionTxt->text(), m_positionMoleTxt->text(), m_positionDenoTxt->text());
    (tag != 0 ? m_numAddSuceTxt : m_positionAddSuceTxt)->setText(check.message);
    // A refused entry stores nothing. What is handed over is the preview: 2 and 4 give "1/2仓位", a
    // count gives its grouped digits with "股".
    if (check.saved)
        m_logic.saveDataAction(key, tag != 0 ? m_numTxt->text() : m_positionTxt->text());
}

// Each call raises the label's own counter, and a timer hides the label only if its number is
// still the latest. Messages at 0 ms and 600 ms get 1 and 2: the timer at 1000 ms sees 2 and does
// nothing, the one at 1600 ms hides the label. An unset property reads as 0.
void QZDealSetNumVC::timeDelayAction(QLabel *label)
{
    label->show();
    // Hidden 1 s after the latest message.
    const int generation = label->property("qzShown").toInt() + 1;
    label->setProperty("qzShown", generation);
    // The timer may outlast the form, so the label is held weakly.
    QPointer<QLabel> guard(label);
    QZScheduler::shared()->after(kResultShownMs, label, [guard, generation] {
        if (guard && guard->property("qzShown").toInt() == generation)
            guard->hide();
    });
}
