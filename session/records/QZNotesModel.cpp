/*
 * Binds the six keys of a stored note to its getters and setters. The key texts are part of the
 * stored form: changing one would leave that property empty when a note stored under the old key
 * is read.
 */
#include "session/records/QZNotesModel.h"

const QZKeyValueTable<QZNotesModel> &QZNotesModel::keyValueTable()
{
    using R = QZNotesModel;
    // Built once and shared by all notes.
    static const QZKeyValueTable<R> table{{
                                              qzKeyProperty<&R::Guid, &R::setGuid>("Guid"),
                                              qzKeyProperty<&R::Status, &R::setStatus>("Status"),
                                              qzKeyProperty<&R::Title, &R::setTitle>("Title"),
                                              qzKeyProperty<&R::Date, &R::setDate>("Date"),
                                              qzKeyProperty<&R::Cont, &R::setCont>("Cont"),
                                              qzKeyProperty<&R::Keys, &R::setKeys>("Keys"),
                                          },
                                          QZKeyValueNulls::BecomeEmptyText};
    return table;
}
