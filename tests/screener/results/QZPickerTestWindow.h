#pragma once

#include "QuoteSnapshotMessages.pb.h"

#include <QString>

// A window answer for the rows [0, count) with codes prefix + the row
// number in `digits` places: equal quotes in every row, but for the price of
// movedRow.
inline HqDetailBySecurityCodesResponse qzPickerTestWindow(int count, const QString &prefix, int digits,
                                                          const char *suffix, const char *dataType,
                                                          int movedRow = -1, const char *price = "")
{
    HqDetailBySecurityCodesResponse answer;
    for (int i = 0; i < count; ++i) {
        HqDetailBySecurityCodesVO *vo = answer.add_data();
        const QString code = prefix + QStringLiteral("%1").arg(i, digits, 10, QLatin1Char('0')) + QLatin1String(suffix);
        vo->set_securitycode(code.toStdString());
        vo->set_datatype(dataType);
        vo->set_name("名称");
        vo->set_lastprice(i == movedRow ? price : "10.00");
        vo->set_precloseprice("9.80");
        vo->set_highandlow("0.20");
        vo->set_highandlowlimited("1.25");
    }
    return answer;
}
