// The wizard: a sheet in wizard mode over the job's settings. The pages keep
// only their controls; whatever the user chooses lives here, in the job
// settings, and the pages read it when they become active and store it
// when they are left. Beside the settings the sheet holds what the pages
// share: the files that match the file specification (found once, kept for
// the previews and the run until the start page forgets them), the start of
// the first of them (PreviewText) that the previews split, and the page job,
// which parses and lists sort keys and output items for the pages and never
// processes a file.
#pragma once

#include <cstdint>
#include <string>

#include "app/run_job.h"
#include "engine/sort_job.h"
#include "files/file_finder.h"
#include "script/file_name_list.h"
#include "script/job_settings.h"
#include "wizard/framework/property_sheet.h"

namespace qm {

class BackgroundRun;
class CStartPage;
class CDelimPage;

class CSortSheet : public CPropertySheet {
  Q_OBJECT

 public:
  explicit CSortSheet(QWidget* parent = nullptr);

  JobSettings& settings() { return settings_; }
  // The start page's file-name field and its list of recent file
  // specifications.
  FileNameList& file_names() { return file_names_; }
  SortJob& page_job() { return page_job_; }
  // The files found for the file specification; empty until the first
  // PrepareFileList, and again once the start page forgets them.
  FileFinder& finder() { return finder_; }

  // Fills the settings from the script at `path`; false, changing nothing,
  // when it cannot be read (reported) or is not a script (reported too).
  bool LoadScript(const std::string& path);
  // The values that outlive the wizard, in the per-user store.
  void LoadSettings();
  void SaveSettings();
  // Fills the file list unless it is filled and gives an empty output path
  // its default; returns the number of files and the folder searched.
  std::int32_t PrepareFileList(std::string& directory);
  // Processes every matching file on a thread of its own under the
  // progress dialog (BackgroundRun), then tells the user what became of
  // each (ShowRunSummary); returns the summary.
  RunSummary RunJob();
  // While a run goes on (the sheet is disabled, but the window system's
  // close box still reaches it), Cancel cancels the run and keeps the
  // sheet open.
  void reject() override;
  // Reads the start of `path` into PreviewText, PreviewSkippedLines and
  // PreviewColumns; returns the delimiter it guesses. A file error reaches
  // the caller.
  char LoadPreview(const std::string& path);
  // False, and says so, when the Output format is empty: the run would
  // write every line as a bare line end.
  bool RequireOutputDefinition();

  // The start of the first matching file, for the previews, and the largest
  // number of columns among its first preview lines.
  std::string PreviewText;
  // The lines that the file skips before PreviewText, as far as a preview reads.
  std::string PreviewSkippedLines;
  std::int32_t PreviewColumns = 0;

 protected:
  void OnInitDialog() override;

 private:
  JobSettings settings_;
  FileFinder finder_;
  FileNameList file_names_;
  SortJob page_job_;
  BackgroundRun* run_ = nullptr;  // the run going on, if any
};

}  // namespace qm
