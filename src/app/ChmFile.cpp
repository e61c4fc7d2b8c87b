#include "app/ChmFile.h"

#include <QFile>
#include <QFileInfo>

#include <chm_lib.h>

#include <utility>

namespace {

// No object of a help file comes near this; a larger length can only come
// from a damaged directory, and is refused rather than allocated.
constexpr LONGUINT64 MAX_OBJECT_LENGTH = 64 * 1024 * 1024;

// Record codes of the "/#SYSTEM" object that carry project options.
constexpr int SYSTEM_CONTENTS_FILE = 0;
constexpr int SYSTEM_DEFAULT_TOPIC = 2;
constexpr int SYSTEM_TITLE = 3;

// Every CHM starts with this signature. chmlib checks it too, but checking
// first keeps arbitrary files away from its header parsing altogether.
bool HasChmSignature(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return file.read(4) == QByteArrayLiteral("ITSF");
}

quint16 ReadWord(const QByteArray& data, qsizetype at)
{
    return static_cast<quint16>(static_cast<unsigned char>(data[at]) | (static_cast<unsigned char>(data[at + 1]) << 8));
}

// A NUL-terminated string of a "/#SYSTEM" record.
QString RecordString(const QByteArray& record)
{
    const qsizetype end = record.indexOf('\0');
    return QString::fromUtf8(end < 0 ? record : record.left(end)).trimmed();
}

int CollectFile(chmFile* /*handle*/, chmUnitInfo* info, void* context)
{
    auto* files = static_cast<QStringList*>(context);
    const QString path = QString::fromUtf8(info->path);
    // Internal objects of the compiler sit beside the content: "/#SYSTEM",
    // "/$OBJINST", "::DataSpace/...", and the note chmcmd adds,
    // "/_#_README_#_".
    if (path.startsWith(QLatin1String("/")) && !path.startsWith(QLatin1String("/#")) &&
        !path.startsWith(QLatin1String("/$")) && !path.startsWith(QLatin1String("/_#_")) &&
        !path.endsWith(QLatin1Char('/')))
        files->append(path);
    return CHM_ENUMERATOR_CONTINUE;
}

} // namespace

std::unique_ptr<CChmFile> CChmFile::Open(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isFile() || !HasChmSignature(path))
        return nullptr;
    chmFile* handle = chm_open(QFile::encodeName(path).constData());
    if (!handle)
        return nullptr;
    std::unique_ptr<CChmFile> file(new CChmFile(handle, info.absoluteFilePath()));
    file->ReadSystemOptions();
    return file;
}

CChmFile::CChmFile(chmFile* handle, QString filePath) : m_pHandle(handle), m_filePath(std::move(filePath)) {}

CChmFile::~CChmFile()
{
    chm_close(m_pHandle);
}

bool CChmFile::Contains(const QString& internalPath) const
{
    chmUnitInfo info{};
    return chm_resolve_object(m_pHandle, internalPath.toUtf8().constData(), &info) == CHM_RESOLVE_SUCCESS;
}

std::optional<QByteArray> CChmFile::Read(const QString& internalPath) const
{
    const QByteArray name = internalPath.toUtf8();
    if (name.isEmpty() || name.size() > CHM_MAX_PATHLEN)
        return std::nullopt;
    chmUnitInfo info{};
    if (chm_resolve_object(m_pHandle, name.constData(), &info) != CHM_RESOLVE_SUCCESS)
        return std::nullopt;
    if (info.length > MAX_OBJECT_LENGTH)
        return std::nullopt;

    QByteArray data(static_cast<qsizetype>(info.length), Qt::Uninitialized);
    auto* buffer = reinterpret_cast<unsigned char*>(data.data());
    LONGUINT64 done = 0;
    // chmlib may hand a compressed object over in pieces.
    while (done < info.length) {
        const LONGINT64 got =
            chm_retrieve_object(m_pHandle, &info, buffer + done, done, static_cast<LONGINT64>(info.length - done));
        if (got <= 0)
            return std::nullopt;
        done += static_cast<LONGUINT64>(got);
    }
    return data;
}

QStringList CChmFile::Files() const
{
    QStringList files;
    chm_enumerate(m_pHandle, CHM_ENUMERATE_NORMAL | CHM_ENUMERATE_FILES, CollectFile, &files);
    files.sort();
    return files;
}

QString CChmFile::InternalPath(const QString& name)
{
    QString path = name.trimmed();
    const qsizetype store = path.indexOf(QLatin1String("::"));
    if (store >= 0)
        path = path.mid(store + 2);
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!path.startsWith(QLatin1Char('/')))
        path.prepend(QLatin1Char('/'));
    return path;
}

void CChmFile::ReadSystemOptions()
{
    const std::optional<QByteArray> system = Read(QStringLiteral("/#SYSTEM"));
    if (!system)
        return;
    const QByteArray& data = *system;
    // A version number, then records of a code, a length and the data.
    qsizetype at = 4;
    while (at + 4 <= data.size()) {
        const int code = ReadWord(data, at);
        const qsizetype length = ReadWord(data, at + 2);
        at += 4;
        if (at + length > data.size())
            break;
        const QByteArray record = data.mid(at, length);
        at += length;
        switch (code) {
        case SYSTEM_CONTENTS_FILE:
            if (const QString name = RecordString(record); !name.isEmpty())
                m_contentsFile = InternalPath(name);
            break;
        case SYSTEM_DEFAULT_TOPIC:
            if (const QString name = RecordString(record); !name.isEmpty())
                m_defaultTopic = InternalPath(name);
            break;
        case SYSTEM_TITLE:
            m_title = RecordString(record);
            break;
        default:
            break;
        }
    }
}
