#pragma once

namespace qz {

// The widget side of CommonTools: installs the QMessageBox maker behind
// CommonTools::alertWithMessage. CommonTools::setPlacHolderColor is defined
// beside it, since it needs a line edit.
class CommonToolsWidgets
{
public:
    static void installAlertPresenter();
};

} // namespace qz
