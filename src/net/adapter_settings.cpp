#include "net/adapter_settings.h"
