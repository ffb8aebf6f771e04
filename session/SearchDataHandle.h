#pragma once

// Loads the security code table at start: the shared list, then the code
// database (which builds its table from the file when it has none).
class SearchDataHandle
{
public:
    SearchDataHandle() = delete;

    // Starts the load on a background thread and returns at once.
    static void loadJsonStockData();
};
