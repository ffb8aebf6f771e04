/*
 * Supplies the widget-dependent parts of code that otherwise needs no widgets: a function that
 * builds warning boxes, and placeholder colouring.
 */
#include "uikit/QZCommonToolsWidgets.h"

#include "common/CommonTools.h"
#include "common/QZAlertPresenter.h"

#include <QColor>
#include <QLineEdit>
#include <QMessageBox>
#include <QPalette>

namespace qz {

void CommonToolsWidgets::installAlertPresenter()
{
    AlertPresenter::install([](const QString &message, const QString &informText,
                               QObject *parent) -> QObject * {
        // A parent that is null or no widget casts to null, leaving the box without an owner, so
        // the receiver must then delete it. The box is returned without being shown.
        auto *alert = new QMessageBox(qobject_cast<QWidget *>(parent));
        alert->setIcon(QMessageBox::Warning);
        // Null means not given; an empty but non-null string is still set.
        if (!message.isNull())
            alert->setText(message);
        if (!informText.isNull())
            alert->setInformativeText(informText);
        return alert;
    });
}

} // namespace qz

void CommonTools::setPlacHolderColor(QLineEdit *field, const QString &tips, const QColor &color)
{
    if (!field)
        return;
    // The line edit draws its placeholder in its own font; only the colour is ours.
    QPalette palette = field->palette();
    // Each group is set so the colour holds in inactive windows and disabled fields too.
    for (const QPalette::ColorGroup group :
         {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::PlaceholderText, color);
    field->setPalette(palette);
    field->setPlaceholderText(tips);
}
