/*
 * Builds the update prompt and turns its buttons into opening the download address, ending the
 * program, closing, or remembering a silenced version. The constructor makes the widgets and
 * connections; windowDidLoad() then fills in what can change, and runs again after either setter,
 * so the force flag and the target version may be set in any order. Every finished dialog passes
 * through windowWillClose(), which applies the forced rule once more. The silenced version is kept
 * in the user defaults under kNotifyKey, written by dontNotifyAction() and read back by
 * windowDidLoad().
 */
#include "shell/QZUpdateWC.h"

#include "common/CommonTools.h"
#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"
#include "platform/QZUserDefaults.h"
#include "session/config/QZClientConfig.h"
#include "uikit/QZButtonColor.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcUpdate, "lanzhou.update")

namespace {

constexpr const char *kQZUpdateNotesBg = "#1e232d";

} // namespace

// The notes view is created inside m_contentBgView, so that member must stay declared before
// m_txtContent: members are initialised in declaration order. The text and yellow colours taken
// from the configuration here are read once, whereas windowDidLoad() reads the skin's colours
// again on each call.
QZUpdateWC::QZUpdateWC(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_lblTitle(new QLabel(this)), m_contentBgView(new QWidget(this)),
      m_txtContent(new QTextEdit(m_contentBgView)),
      m_btnUpdata(new QPushButton(QStringLiteral("立即更新"), this)),
      m_btnCancel(new QPushButton(QStringLiteral("取消"), this)),
      m_btnDontNotify(new QCheckBox(QStringLiteral("不再提醒"), this)),
      m_terminate([] { QCoreApplication::quit(); }),
      m_openUrl([](const QString &address) { return CommonTools::openUrlOnSafari(address); })
{
    setObjectName(QStringLiteral("QZUpdateWC"));
    m_lblTitle->setObjectName(QStringLiteral("lblTitle"));
    m_contentBgView->setObjectName(QStringLiteral("contentBgView"));
    m_txtContent->setObjectName(QStringLiteral("txtContent"));
    m_btnUpdata->setObjectName(QStringLiteral("btnUpdata"));
    m_btnCancel->setObjectName(QStringLiteral("btnCancel"));
    m_btnDontNotify->setObjectName(QStringLiteral("btnDontNotify"));
    setFixedSize(440, 300);
    setSizeGripEnabled(false);

    const QZColorConfiger &colors = QZClientConfig::shareClientConfig()->colorConfiger();
    const QString text = colors.txtMainColor();
    const QString yellow = colors.yellowColor();

    QFont headline = m_lblTitle->font();
    headline.setPixelSize(16);
    headline.setBold(true);
    m_lblTitle->setFont(headline);
    m_lblTitle->setWordWrap(true);

    m_txtContent->setReadOnly(true);
    m_txtContent->setFrameShape(QFrame::NoFrame);
    m_txtContent->setStyleSheet(
        QStringLiteral("QTextEdit { color: %1; background: %2; }").arg(text, kQZUpdateNotesBg));
    m_contentBgView->setAttribute(Qt::WA_StyledBackground);
    // The selector matches the object name given above; renaming one without the other loses the
    // background and the rounded corners. Naming the widget also keeps the rule off the text view
    // inside it.
    m_contentBgView->setStyleSheet(
        QStringLiteral("#contentBgView { background: %1; border-radius: 4px; }")
            .arg(kQZUpdateNotesBg));
    auto *notesLayout = new QVBoxLayout(m_contentBgView);
    notesLayout->setContentsMargins(10, 8, 10, 8);
    notesLayout->addWidget(m_txtContent);

    m_btnUpdata->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: black; border: none; "
                       "border-radius: 4px; padding: 5px 16px; }")
            .arg(yellow));
    m_btnCancel->setStyleSheet(
        QStringLiteral("QPushButton { background: white; color: black; border: 0.5px solid black; "
                       "border-radius: 4px; padding: 5px 16px; }"));
    m_btnUpdata->setDefault(true);

    auto *buttons = new QHBoxLayout();
    buttons->addWidget(m_btnDontNotify);
    buttons->addStretch(1);
    buttons->addWidget(m_btnCancel);
    buttons->addSpacing(8);
    buttons->addWidget(m_btnUpdata);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 16);
    layout->setSpacing(12);
    layout->addWidget(m_lblTitle);
    // The stretch of 1 gives the notes the height left over by the headline and the buttons;
    // longer notes scroll, since the dialog's size is fixed.
    layout->addWidget(m_contentBgView, 1);
    layout->addLayout(buttons);

    connect(m_btnUpdata, &QPushButton::clicked, this, &QZUpdateWC::updateAction);
    connect(m_btnCancel, &QPushButton::clicked, this, &QZUpdateWC::cancelAction);
    // Bound to clicked, which setChecked() does not emit, so windowDidLoad() can set the tick
    // without writing to the user defaults.
    connect(m_btnDontNotify, &QCheckBox::clicked, this, &QZUpdateWC::dontNotifyAction);
    // finished also follows the title bar's close button and Escape, so those ways out of a forced
    // prompt end the program too.
    connect(this, &QDialog::finished, this, &QZUpdateWC::windowWillClose);
    // Must come last: it uses the widgets made above.
    windowDidLoad();
}

void QZUpdateWC::setForceUpdate(bool forceUpdate)
{
    m_forceUpdate = forceUpdate;
    windowDidLoad();
}

void QZUpdateWC::setTargetVerson(const QString &version)
{
    m_targetVerson = version;
    windowDidLoad();
}

QString QZUpdateWC::headlineFor(bool forced)
{
    return forced ? QStringLiteral("检测到重大更新，请升级至最新版")
                  : QStringLiteral("检测到新版本，是否马上更新？");
}

// Only one arg() call is made, so a "%1" inside the notes themselves is shown as it stands.
QString QZUpdateWC::notesFor(const QString &updateContent)
{
    return QStringLiteral("更新内容：\n%1").arg(updateContent);
}

void QZUpdateWC::windowDidLoad()
{
    const QZClientConfig *config = QZClientConfig::shareClientConfig();
    setWindowTitle(config->updateTitle());
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window,
                     QZSkinThemeManager::shareSkinManager()->colorForName(qz::kTheme_kmain_bg));
    setPalette(palette);
    setAutoFillBackground(true);
    // The fixed light text colour is kept for the dark notes box; on the
    // window's own background it would vanish in the white skin, so the
    // headline and the check box's caption take the skin's main text colour
    // (the box's by its palette: a sheet's colour would be its tick's too,
    // faint in its light square).
    const QColor onWindow = QZSkinThemeManager::shareSkinManager()->colorForName(qz::kTheme_t_main);
    m_lblTitle->setStyleSheet(QStringLiteral("color: %1;").arg(onWindow.name()));
    QZButtonColor::setCheckableCaptionColor(m_btnDontNotify, onWindow);
    m_btnDontNotify->setVisible(!m_forceUpdate);
    // Set as plain text, so markup in the configured notes appears literally.
    m_txtContent->setPlainText(notesFor(config->updateContent()));
    m_lblTitle->setText(headlineFor(m_forceUpdate));
    // The box tells whether this very version was silenced.
    const QVariant silenced = QZUserDefaults::standardUserDefaults()->objectForKey(kNotifyKey);
    // The match is exact: with target "2.1.0" a stored "2.1.0" ticks the box, while a stored
    // "2.0.9" leaves it clear and the newer version is offered unsilenced. An empty target never
    // ticks it, even against an empty stored value.
    m_btnDontNotify->setChecked(!m_targetVerson.isEmpty() && silenced.isValid()
                                && silenced.toString() == m_targetVerson);
}

// The program ends whether or not the address opened; a failure leaves only the warning in the
// log.
void QZUpdateWC::updateAction()
{
    const QString address = QZClientConfig::shareClientConfig()->appId();
    if (!m_openUrl(address))
        qCWarning(lcUpdate) << "the download address could not be opened";
    // The user installs the new version.
    terminate();
}

// A forced prompt ends the program directly and stays open until then; an optional one is
// rejected, which leads through finished to windowWillClose().
void QZUpdateWC::cancelAction()
{
    if (m_forceUpdate) {
        terminate();
        return;
    }
    reject();
}

// One key holds one version, so silencing a version replaces the one silenced before, and clearing
// the box removes the entry altogether.
void QZUpdateWC::dontNotifyAction()
{
    QZUserDefaults *defaults = QZUserDefaults::standardUserDefaults();
    if (m_btnDontNotify->isChecked())
        defaults->setObject(m_targetVerson, kNotifyKey);
    else
        defaults->removeObjectForKey(kNotifyKey);
    defaults->synchronize();
}

void QZUpdateWC::windowWillClose()
{
    // Off its parent, so it neither follows nor dies with a window it no
    // longer belongs to.
    if (parentWidget())
        setParent(nullptr, windowFlags());
    if (m_forceUpdate)
        terminate();
}

void QZUpdateWC::terminate()
{
    // A handler may have been set empty, and calling an empty std::function throws.
    if (m_terminate)
        m_terminate();
}
