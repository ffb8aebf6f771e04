#include "session/http/RequestErrorDataModel.h"

const QZKeyValueTable<RequestErrorDataModel> &RequestErrorDataModel::keyValueTable()
{
    static const QZKeyValueTable<RequestErrorDataModel> table{
        qzKeyField<&RequestErrorDataModel::m_respOk>("ok"),
        qzKeyField<&RequestErrorDataModel::m_respCode>("respCode"),
        qzKeyField<&RequestErrorDataModel::m_respMsg>("respMsg"),
        qzKeyField<&RequestErrorDataModel::m_result>("result"),
    };
    return table;
}

RequestErrorDataModel RequestErrorDataModel::modelWithAnswer(const QVariant &answer)
{
    return modelWithDictionary(answer.toMap().value(QStringLiteral("ro")).toMap());
}

RequestErrorDataModel RequestErrorDataModel::modelWithDictionary(const QVariantMap &ro)
{
    RequestErrorDataModel model;
    model.setValuesForKeysWithDictionary(ro);
    return model;
}
