#pragma once

#include <QString>

// A fault switch for one HTTP path, for tests. It replaces whatever the path
// would answer (also for a path that has no route).
struct SandboxHttpFault
{
    enum class Kind {
        RespCode,  // HTTP 200 with {"ro": respCode, respMsg}, such as "10007" or "10016"
        HttpError, // the HTTP status given, with a short text body
        NotJson,   // HTTP 200 declared as JSON whose body does not parse
    };

    Kind kind = Kind::RespCode;
    QString respCode;
    QString respMsg;
    int httpStatus = 500;

    static SandboxHttpFault answerCode(const QString &code, const QString &message = QString())
    {
        SandboxHttpFault fault;
        fault.kind = Kind::RespCode;
        fault.respCode = code;
        fault.respMsg = message;
        return fault;
    }
    static SandboxHttpFault httpError(int status = 500)
    {
        SandboxHttpFault fault;
        fault.kind = Kind::HttpError;
        fault.httpStatus = status;
        return fault;
    }
    static SandboxHttpFault notJson()
    {
        SandboxHttpFault fault;
        fault.kind = Kind::NotJson;
        return fault;
    }
};
