#pragma once

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>

class QColorDialog;

namespace qz {

// The program's one colour panel: a non-modal colour dialog that an indicator
// editor opens with a line's title. It remembers which editor opened it, so a
// colour chosen goes to that editor's line alone, even when another editor
// has a line of the same title.
class TechColorPanel : public QObject
{
    Q_OBJECT

public:
    static TechColorPanel *shared();

    QColorDialog *dialog();
    bool isVisible() const;
    QString title() const;
    QObject *opener() const { return m_opener; }

    // Titles the panel, shows it when hidden and shows the line's colour.
    void openFor(QObject *opener, const QString &title, const QColor &color);
    // Shows a colour without announcing it as the member's choice.
    void setColorQuietly(const QColor &color);
    void hide();

Q_SIGNALS:
    // The member chose a colour for the opener's line of this title.
    void colorChanged(QObject *opener, const QString &title, const QColor &color);

private:
    TechColorPanel() = default;

    QPointer<QColorDialog> m_dialog;
    QPointer<QObject> m_opener;
    bool m_quiet = false;
};

} // namespace qz
