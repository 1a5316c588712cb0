#include "desktop/TestTlsIdentity.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

const char kCertificate[] = R"(-----BEGIN CERTIFICATE-----
MIIBtTCCAVygAwIBAgIUeUUeK2nr/xkbT5L0ABsDkmu3PSMwCgYIKoZIzj0EAwIw
HjEcMBoGA1UEAwwTVGF2aXNrbyB0ZXN0IHNlcnZlcjAgFw0yNjEyMDcxNTE3NDRa
GA8yMTI2MTExMzE1MTc0NFowHjEcMBoGA1UEAwwTVGF2aXNrbyB0ZXN0IHNlcnZl
cjBZMBMGByqGSM49AgEGCCqGSM49AwEHA0IABMZateSNmkaGeA4f7DoNwQVd7Cd8
MhRcfgG/ItIDFOm2dyjUKcqTNIJuoLJXyPO3qmmm67oxfXBLR6L56+LpavCjdjB0
MB0GA1UdDgQWBBSrwloImA8Ba8EUclWakPTECFTSlDAfBgNVHSMEGDAWgBSrwloI
mA8Ba8EUclWakPTECFTSlDAkBgNVHREEHTAbgg51cGRhdGUuaW52YWxpZIIJbG9j
YWxob3N0MAwGA1UdEwEB/wQCMAAwCgYIKoZIzj0EAwIDRwAwRAIgEy+ytG6H274a
Xip5X8fKvxnH32fyWNS6YKJMGd8pQ0wCIDu6rIxMK0IHABI1UtVrdsaifaicgaRW
MyfwcHtpViKr
-----END CERTIFICATE-----
)";

const char kKey[] = R"(-----BEGIN PRIVATE KEY-----
MIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQgkWKKHZHE4ZpOiwlL
FldPZD1S8z+amyc6U9sCAwpWLFGhRANCAATGWrXkjZpGhngOH+w6DcEFXewnfDIU
XH4BvyLSAxTptnco1CnKkzSCbqCyV8jzt6pppuu6MX1wS0ei+evi6Wrw
-----END PRIVATE KEY-----
)";

} // namespace

namespace TestTlsIdentity {

QSslCertificate Certificate()
{
    return QSslCertificate(QByteArray(kCertificate), QSsl::Pem);
}

QSslKey Key()
{
    return QSslKey(QByteArray(kKey), QSsl::Ec, QSsl::Pem);
}

QString CertificateFile()
{
    static QTemporaryDir dir;
    static const QString file = [] {
        const QString path = dir.filePath(QStringLiteral("test-ca.pem"));
        QFile pem(path);
        if (!pem.open(QIODevice::WriteOnly) || pem.write(kCertificate) < 0)
            return QString();
        return path;
    }();
    return file;
}

} // namespace TestTlsIdentity
