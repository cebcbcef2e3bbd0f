#pragma once
// Moved: the framework declares the server interfaces it uses.
#include "framework/server/IServer.h"
