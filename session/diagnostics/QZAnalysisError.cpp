/*
 * Supplies the neutral defaults that the record kinds override.
 */
#include "session/diagnostics/QZAnalysisError.h"

QZAnalysisError::~QZAnalysisError() = default;

std::shared_ptr<QZAnalysisError> QZAnalysisError::error()
{
    return std::make_shared<QZAnalysisError>();
}

QVariantMap QZAnalysisError::convertToReport() const
{
    return QVariantMap();
}

std::shared_ptr<QZAnalysisError> QZAnalysisError::clone() const
{
    // make_shared cannot reach the protected copy constructor, so new is called from inside the
    // class.
    return std::shared_ptr<QZAnalysisError>(new QZAnalysisError(*this));
}
