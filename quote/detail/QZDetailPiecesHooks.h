#pragma once

class QZSocketManager;

namespace qz {

struct QZFundInflowHooks;
struct QZStockFastHooks;

// The detail page's pieces in their containers: the fund flow panel on the
// funds tab, and a news, announcement or report list on each of the
// information bar's first three tabs. Fills only the hooks left unset.
void connectFundFlowHooks(QZFundInflowHooks &hooks, QZSocketManager *sockets);
void connectNewsHooks(QZStockFastHooks &hooks, QZSocketManager *sockets);

} // namespace qz
