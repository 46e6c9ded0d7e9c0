#pragma once
// The kinds of proxy a session connects through (the nType of a ProxyRecord).
#include "platform/base/win_types.h"

enum ProxyKind : LONG {
    kProxySocks4 = 0,
    kProxyHttpConnect = 1,
    kProxySocks5 = 2,
    kProxyHttpGet = 3,
    kProxyHttpGetPlain = 4, // as HTTP<Get>, with the payload unencoded
    kProxySocks4A = 5,
    kProxyHttpTunnel = 6,
};
