#pragma once

// Every dashboard tile but the chart tile, for the containers.
#include "market/hot/QZHotMarketBarChartVC.h"
#include "market/hot/QZHotMarketPlateVC.h"
#include "market/hot/QZHotMarketRankVC.h"
#include "market/hot/QZHotMarketTimeChartVC.h"
#include "market/hot/QZHotMarketZdVC.h"
