#include "workbench/Core/RefusedFolders.h"

#include "notices/Notices.h"
#include "platform/TextCodec.h"

#include <QString>
#include <QStringList>
#include <cstring>

namespace workbench {

namespace {

QString textOf(const std::string& path)
{
    return QString::fromStdString(platform::textOf(path));
}

QString catalogueText(std::string_view id)
{
    return QString::fromStdString(notices::messageText(id));
}

QString reasonText(const platform::FolderRefusal& why)
{
    using Cause = platform::FolderRefusal::Cause;
    switch (why.cause) {
    case Cause::NotAFolder:
        return catalogueText(notices::ER_M_FOLDERNOTAFOLDER).arg(textOf(why.culprit));
    case Cause::OtherOwner:
        return catalogueText(notices::ER_M_FOLDEROTHEROWNER).arg(textOf(why.culprit));
    case Cause::OthersMayWrite:
        return catalogueText(notices::ER_M_FOLDEROTHERSWRITE).arg(textOf(why.culprit));
    case Cause::Unreachable:
        break;
    }
    return catalogueText(notices::ER_M_FOLDERUNREACHABLE)
        .arg(textOf(why.culprit), QString::fromLocal8Bit(std::strerror(why.error)));
}

} // namespace

std::string RefusedFoldersText(const std::vector<platform::RefusedFolder>& refused)
{
    QStringList paragraphs;
    for (const platform::RefusedFolder& folder : refused) {
        const auto message = folder.folder == platform::UserFolder::Settings ? notices::ER_M_SETTINGSFOLDERREFUSED
                                                                             : notices::ER_M_DATAFOLDERREFUSED;
        // One pass over the markers, so a folder's name holding "%2" stays as it is.
        paragraphs << catalogueText(message).arg(textOf(folder.wanted), reasonText(folder.why), textOf(folder.replacement));
    }
    return paragraphs.join(QStringLiteral("\n\n")).toStdString();
}

void ReportRefusedFolders(platform::WindowRef owner)
{
    const std::vector<platform::RefusedFolder> refused = platform::takeRefusedFolders();
    if (!refused.empty())
        platform::showMessageBox(owner, RefusedFoldersText(refused), notices::titleText(notices::ER_T_WARNING),
                                 platform::MB_OK);
}

} // namespace workbench
