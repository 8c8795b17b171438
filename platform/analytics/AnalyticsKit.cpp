#include "platform/analytics/AnalyticsKit.h"
