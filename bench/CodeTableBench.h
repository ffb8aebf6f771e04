/*
 * Generates one set of rows, keeps it serialised in two forms, and points the code-table files at
 * a temporary folder. A benchmark reaches the single instance through shared(), then calls store()
 * to put the form it wants on disk.
 */
#pragma once

// The generated code table of the code-table benchmarks: written as the
// stored document of a temporary folder that the code-table files point at.

#include "sandbox/SandboxCodeTable.h"
#include "session/codetable/QZCodeTableFiles.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

constexpr int kCodeTableBenchRows = 40000;

class CodeTableBenchFiles
{
public:
    static CodeTableBenchFiles &shared()
    {
        // Built on the first call, so the paths are redirected from then on; the folder is removed
        // when this static is destroyed at exit.
        static CodeTableBenchFiles files;
        return files;
    }

    const QByteArray &document(SandboxCodeTable::Form form)
    {
        return form == SandboxCodeTable::Form::Object ? m_object : m_list;
    }
    void store(SandboxCodeTable::Form form)
    {
        // Truncates, so a shorter form leaves no tail of a longer one; if the file can't be
        // opened, nothing is written or reported.
        QFile file(QZCodeTableFiles::jsonFilePath());
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(document(form));
    }

private:
    CodeTableBenchFiles()
    {
        const QList<SandboxCodeTable::Row> rows =
            SandboxCodeTable::generatedRows(kCodeTableBenchRows);
        m_object = SandboxCodeTable::document(rows, SandboxCodeTable::Form::Object);
        m_list = SandboxCodeTable::document(rows, SandboxCodeTable::Form::List);
        QZCodeTableFiles::setFolderForTesting(m_dir.path());
        QZCodeTableFiles::setBundleResourcePathForTesting(m_dir.filePath("none.json"));
    }

    QTemporaryDir m_dir;
    QByteArray m_object;
    QByteArray m_list;
};
