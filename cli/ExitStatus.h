#pragma once

// The exit statuses are a column of the table of endings, so the core holds
// them; the commands and their tests know them by this name.
#include "app/core/ExitStatus.h"
