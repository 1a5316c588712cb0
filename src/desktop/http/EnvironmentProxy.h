#pragma once

#include <QByteArray>

class QUrl;

// The proxy the desktop's environment names for `url`, as libcurl takes
// it ("http://user:password@host:port", "socks5h://host:port"), or empty
// for none: "https_proxy" (or "HTTPS_PROXY") for an https address and
// "http_proxy" for an http one, then "http_proxy" for either, then
// "all_proxy" (or "ALL_PROXY"). A SOCKS proxy is given the server's name
// to look up itself, as a school network that resolves only through its
// proxy needs. Whether the address is exempt ("no_proxy") libcurl decides.
QByteArray EnvironmentProxy(const QUrl& url);
