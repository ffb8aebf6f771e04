#include "trade/orders/QZTradeListMessagePrompts.h"

#include "common/QZPreferenceManager.h"
#include "common/QZSkinThemeManager.h"

#include <QCheckBox>
#include <QMessageBox>
#include <QPushButton>

bool QZTradeListMessagePrompts::confirm(const QString &title, const QString &informative, bool *suppress)
{
    QMessageBox box(m_parent);
    box.setWindowTitle(title);
    box.setText(title);
    box.setInformativeText(informative);
    box.setIconPixmap(QZSkinThemeManager::shareSkinManager()->imageForName(QStringLiteral("QZTrade_answer")));
    QPushButton *ok = box.addButton(QStringLiteral("确认"), QMessageBox::AcceptRole);
    box.addButton(QStringLiteral("取消"), QMessageBox::RejectRole);
    auto *check = new QCheckBox(QStringLiteral("不再提示"), &box);
    box.setCheckBox(check);
    box.exec();
    *suppress = check->isChecked();
    return box.clickedButton() == ok;
}

void QZTradeListMessagePrompts::fail(const QString &title, const QString &informative)
{
    QMessageBox box(m_parent);
    box.setWindowTitle(title);
    box.setText(title);
    if (!informative.isEmpty())
        box.setInformativeText(informative);
    box.setIconPixmap(QZSkinThemeManager::shareSkinManager()->imageForName(QStringLiteral("QZTrade_locked")));
    box.addButton(QStringLiteral("确认"), QMessageBox::AcceptRole);
    box.exec();
}

bool QZTradeListMessagePrompts::isSuppressed(const QString &key)
{
    return QZPreferenceManager::getPreferenceValueByKey(key).toBool();
}

void QZTradeListMessagePrompts::setSuppressed(const QString &key)
{
    QZPreferenceManager::setPreferenceValue(true, key);
}
