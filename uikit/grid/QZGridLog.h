/*
 * Declares the grid's logging category, so any including source can use it.
 */
#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcGrid)
