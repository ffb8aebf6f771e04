#include "uikit/views/QZCornerRadiusTableView.h"
