/*
 * Draws one list row from three labels and a hand-painted separator. setNote() fills or empties
 * the labels and sets the flag that paintEvent() reads, while applySkin() recolours the labels
 * separately from their content.
 */
#include "alerts/notes/QZInvestNotsCell.h"

#include "alerts/notes/QZInvestmentNotesLogic.h"

#include "common/QZSkinThemeManager.h"
#include "common/QZThemeKeys.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>

namespace {

void notesCellColor(QLabel *label, const char *key)
{
    // A style sheet: the list's own style sheet would override a palette.
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;")
                             .arg(QZSkinThemeManager::shareSkinManager()->colorForName(key).name()));
}

} // namespace

QZInvestNotsCell::QZInvestNotsCell(QWidget *parent)
    : QWidget(parent), m_titleLbl(new QLabel(this)), m_dateLbl(new QLabel(this)), m_infoTxt(new QLabel(this))
{
    setFixedHeight(kRowHeight);
    // Clicks pass through to the widget underneath, so the row never swallows one.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(10, 4, 10, 4);
    grid->setVerticalSpacing(2);
    QFont small = font();
    small.setPixelSize(11);
    QFont title = font();
    title.setPixelSize(13);
    m_titleLbl->setFont(title);
    m_dateLbl->setFont(small);
    m_infoTxt->setFont(small);
    m_dateLbl->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(m_titleLbl, 0, 0);
    grid->addWidget(m_dateLbl, 0, 1);
    grid->addWidget(m_infoTxt, 1, 0, 1, 2);
    // The title column takes the spare width, which keeps the date at the right edge.
    grid->setColumnStretch(0, 1);
    applySkin();
}

void QZInvestNotsCell::setNote(const QZNotesModel *note)
{
    // paintEvent() reads this flag, so both paths below end in update() to draw or drop the line.
    m_lineShown = note != nullptr;
    if (!note) {
        m_titleLbl->clear();
        m_dateLbl->clear();
        m_infoTxt->clear();
        update();
        return;
    }
    m_titleLbl->setText(note->Title().isEmpty() ? QZInvestmentNotesLogic::kUntitled : note->Title());
    m_dateLbl->setText(note->Date());
    // One line of the text, cut to the row's width.
    const QString line = QString(note->Cont()).replace(u'\n', u' ');
    m_infoTxt->setText(m_infoTxt->fontMetrics().elidedText(line, Qt::ElideRight, 200));
    update();
}

// Colours are written into the labels as fixed values, so this has to run again after a theme
// change.
void QZInvestNotsCell::applySkin()
{
    notesCellColor(m_titleLbl, qz::kTheme_t_main);
    notesCellColor(m_dateLbl, qz::kTheme_t_secondary);
    notesCellColor(m_infoTxt, qz::kTheme_t_secondary);
}

void QZInvestNotsCell::paintEvent(QPaintEvent *)
{
    if (!m_lineShown)
        return;
    QPainter painter(this);
    // The separator is the lowest pixel row: y is 44 for a height of 45.
    painter.fillRect(QRect(0, height() - 1, width(), 1),
                     QZSkinThemeManager::shareSkinManager()->colorForName(qz::kTheme_Notes_line));
}
