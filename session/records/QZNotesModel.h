#pragma once

#include "common/QZKeyValueRecord.h"

#include <QString>

// One investment note. Each property's name is also its key in the stored
// form, so a note is filled from a parsed stored value by key; other keys
// are ignored, and an absent or null value leaves the property empty.
class QZNotesModel : public QZKeyValueRecord<QZNotesModel>
{
public:
    // The note's identity, also its attribute key on the server.
    const QString &Guid() const { return m_Guid; }
    void setGuid(const QString &Guid) { m_Guid = Guid; }
    // "1" while the note is blank, "0" once it has text.
    const QString &Status() const { return m_Status; }
    void setStatus(const QString &Status) { m_Status = Status; }
    const QString &Title() const { return m_Title; }
    void setTitle(const QString &Title) { m_Title = Title; }
    // In the notes pane's date format.
    const QString &Date() const { return m_Date; }
    void setDate(const QString &Date) { m_Date = Date; }
    // The note's text, in plain form.
    const QString &Cont() const { return m_Cont; }
    void setCont(const QString &Cont) { m_Cont = Cont; }
    // The stock links of the text joined by "^", or empty.
    const QString &Keys() const { return m_Keys; }
    void setKeys(const QString &Keys) { m_Keys = Keys; }

    static const QZKeyValueTable<QZNotesModel> &keyValueTable();

private:
    QString m_Guid;
    QString m_Status;
    QString m_Title;
    QString m_Date;
    QString m_Cont;
    QString m_Keys;
};
