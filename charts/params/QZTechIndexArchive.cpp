/*
 * Converts a dictionary of indicator models to archive bytes and back through one table with a row
 * for each supported model class. Writing picks the row by the QVariant's metatype, encodes the
 * model to a map and adds the class name; reading picks the row by that name and decodes the map.
 * A model class without a row is dropped in both directions, so a new one must be added to the
 * table.
 */
#include "charts/params/QZTechIndexArchive.h"

#include "charts/params/QZTechIndexARBRModel.h"
#include "charts/params/QZTechIndexBOLLModel.h"
#include "charts/params/QZTechIndexCCIModel.h"
#include "charts/params/QZTechIndexDMAModel.h"
#include "charts/params/QZTechIndexEMAModel.h"
#include "charts/params/QZTechIndexEMVModel.h"
#include "charts/params/QZTechIndexKDJModel.h"
#include "charts/params/QZTechIndexMACDModel.h"
#include "charts/params/QZTechIndexMAModel.h"
#include "charts/params/QZTechIndexMTMModel.h"
#include "charts/params/QZTechIndexOBVModel.h"
#include "charts/params/QZTechIndexPSYModel.h"
#include "charts/params/QZTechIndexRSIModel.h"
#include "charts/params/QZTechIndexVOLModel.h"
#include "charts/params/QZTechIndexVOLVModel.h"
#include "charts/params/QZTechIndexVRModel.h"
#include "charts/params/QZTechIndexWRModel.h"
#include "platform/QZKeyedArchiver.h"
#include "platform/QZKeyedUnarchiver.h"

#include <QMetaType>

#include <vector>

namespace {

// Sits in the same map as the model's fields, so no model may use this text as a field key.
const QString qzTechArchiveClassKey = QStringLiteral("$classname");

// One row of the table. The two function pointers hide the concrete model type, so the loops below
// can treat the rows alike.
struct QZTechArchiveClass
{
    const char *className;
    QMetaType type;
    QVariantMap (*encode)(const QVariant &model);
    QVariant (*decode)(const QVariantMap &coder);
};

// The name is passed as text and becomes part of the stored data: renaming a class must leave this
// string as it was, or earlier entries no longer match.
template <typename Model>
QZTechArchiveClass qzTechArchiveClass(const char *className)
{
    return {className, QMetaType::fromType<Model>(),
            [](const QVariant &model) {
                QVariantMap coder;
                model.value<Model>().encodeWithCoder(coder);
                return coder;
            },
            [](const QVariantMap &coder) { return QVariant::fromValue(Model::initWithCoder(coder)); }};
}

const std::vector<QZTechArchiveClass> &qzTechArchiveClasses()
{
    static const std::vector<QZTechArchiveClass> classes{
        qzTechArchiveClass<QZTechIndexARBRModel>("QZTechIndexARBRModel"),
        qzTechArchiveClass<QZTechIndexBOLLModel>("QZTechIndexBOLLModel"),
        qzTechArchiveClass<QZTechIndexCCIModel>("QZTechIndexCCIModel"),
        qzTechArchiveClass<QZTechIndexDMAModel>("QZTechIndexDMAModel"),
        qzTechArchiveClass<QZTechIndexEMAModel>("QZTechIndexEMAModel"),
        qzTechArchiveClass<QZTechIndexEMVModel>("QZTechIndexEMVModel"),
        qzTechArchiveClass<QZTechIndexKDJModel>("QZTechIndexKDJModel"),
        qzTechArchiveClass<QZTechIndexMACDModel>("QZTechIndexMACDModel"),
        qzTechArchiveClass<QZTechIndexMAModel>("QZTechIndexMAModel"),
        qzTechArchiveClass<QZTechIndexMTMModel>("QZTechIndexMTMModel"),
        qzTechArchiveClass<QZTechIndexOBVModel>("QZTechIndexOBVModel"),
        qzTechArchiveClass<QZTechIndexPSYModel>("QZTechIndexPSYModel"),
        qzTechArchiveClass<QZTechIndexRSIModel>("QZTechIndexRSIModel"),
        qzTechArchiveClass<QZTechIndexVOLModel>("QZTechIndexVOLModel"),
        qzTechArchiveClass<QZTechIndexVOLVModel>("QZTechIndexVOLVModel"),
        qzTechArchiveClass<QZTechIndexVRModel>("QZTechIndexVRModel"),
        qzTechArchiveClass<QZTechIndexWRModel>("QZTechIndexWRModel"),
    };
    return classes;
}

} // namespace

QByteArray QZTechIndexArchive::archivedDataWithTechInfo(const QVariantMap &dictTechInfo)
{
    QVariantMap root;
    for (auto it = dictTechInfo.cbegin(); it != dictTechInfo.cend(); ++it) {
        for (const QZTechArchiveClass &c : qzTechArchiveClasses()) {
            if (it.value().metaType() != c.type)
                continue;
            QVariantMap coder = c.encode(it.value());
            coder.insert(qzTechArchiveClassKey, QString::fromLatin1(c.className));
            root.insert(it.key(), coder);
            break;
        }
    }
    return QZKeyedArchiver::archivedDataWithRootObject(root);
}

bool QZTechIndexArchive::unarchiveTechInfo(const QByteArray &data, QVariantMap *dictTechInfo)
{
    const QVariant root = QZKeyedUnarchiver::unarchiveObjectWithData(data);
    // This is the only failure reported, and *dictTechInfo is then left untouched. An archive
    // whose entries are all skipped still returns true with an empty result.
    if (root.typeId() != QMetaType::QVariantMap)
        return false;
    // Collected separately, so the caller's dictionary is replaced as a whole and not merged with
    // what it held.
    QVariantMap result;
    const QVariantMap entries = root.toMap();
    for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
        if (it.value().typeId() != QMetaType::QVariantMap)
            continue;
        const QVariantMap coder = it.value().toMap();
        const QString className = coder.value(qzTechArchiveClassKey).toString();
        for (const QZTechArchiveClass &c : qzTechArchiveClasses()) {
            if (className == QLatin1String(c.className)) {
                result.insert(it.key(), c.decode(coder));
                break;
            }
        }
    }
    // A null pointer is allowed and turns the call into a mere check of the data.
    if (dictTechInfo)
        *dictTechInfo = std::move(result);
    return true;
}
