#pragma once
// Files written whole or not at all, and files read only when they are regular files.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace safeFile {

// Where the content of a file being written goes; a failed write raises a described error.
class Sink {
 public:
  virtual ~Sink() = default;
  virtual void Write(const void* data, size_t size) = 0;
};

// Writes path through fill into a temporary file in the same folder, flushes and syncs it,
// then renames it over path (and syncs the folder). On any failure the temporary file is
// removed, an existing file of that name is left whole, and a described error is raised;
// only where a failed rename took the old file away (as some shares do) is the new one,
// whole, kept beside it under a name of its own ("<name> (kept <date and time>).<ext>",
// never a leftover's), and the error names it. A replace refused because the file is open
// elsewhere (EEXIST or EBUSY, as shares answer) says the file is in use. A file that existed keeps its permission
// bits where the file system lets them be set. A symbolic link is followed: its target is
// replaced and the link kept. An existing file the user may not write (or one without any
// write permission bit) is refused. The temporary file's name carries a mark, this
// machine's name and this process's number, and is never longer than 255 bytes (what SMB
// takes), whatever the file system reports; it is locked (flock, where the file system
// gives locks) from its making until its rename. Temporary files of the same path that a
// save on this machine left when it was cut off before its rename (the user's own, carrying
// the mark, their process gone, their lock free) are removed first; nothing else is.
void WriteAtomically(const std::string& path, const std::function<void(Sink&)>& fill);

// The whole content of path. Only a regular file of at most maxBytes is read (never a
// FIFO, device or folder, so a read cannot block or run without end); else a described
// error: 53 when the file does not exist, 75 otherwise.
std::string ReadRegularFile(const std::string& path, size_t maxBytes);

// Bytes of a file in memory mapped for them: never zero-filled first, and taken from the
// system in one step (large pages where it can) rather than one fault per page.
class FileBytes {
 public:
  FileBytes() = default;
  FileBytes(FileBytes&& other) noexcept;
  FileBytes& operator=(FileBytes&& other) noexcept;
  FileBytes(const FileBytes&) = delete;
  FileBytes& operator=(const FileBytes&) = delete;
  ~FileBytes();
  char* data() { return data_; }
  size_t size() const { return size_; }
  // Keeps the bytes up to the new size; bytes beyond the old size are unspecified.
  void resize(size_t size);
  // Faults in the pages that hold bytes [from, to) ahead of their first write (where the
  // system allows), in a few large steps rather than one fault each.
  void Populate(size_t from, size_t to);

 private:
  void Release() noexcept;
  char* data_ = nullptr;
  size_t size_ = 0;
  size_t mapped_ = 0;
};

// ReadRegularFile's content and checks, into FileBytes.
FileBytes ReadRegularFileBytes(const std::string& path, size_t maxBytes);

}  // namespace safeFile
