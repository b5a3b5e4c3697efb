#include "net/apply_settings.h"
