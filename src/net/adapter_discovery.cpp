#include "net/adapter_discovery.h"
