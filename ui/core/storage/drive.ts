// Google Drive links pasted as images: Drive's page addresses do not show as
// images, so they are turned into its direct-download or thumbnail address.

const DRIVE_HOSTS = new Set(["drive.google.com", "docs.google.com", "drive.usercontent.google.com"]);
const ID = "[A-Za-z0-9_-]{10,}";
const FILE_PATH = new RegExp(`/file/d/(${ID})`);
const ID_QUERY = new RegExp(`[?&]id=(${ID})`);
const D_PATH = new RegExp(`/d/(${ID})`);

/** True when the address points to Google Drive or Google Docs. */
export function isDriveLink(address: string | null | undefined): boolean {
  try {
    return DRIVE_HOSTS.has(new URL(address ?? "").hostname.toLowerCase());
  } catch {
    return false;
  }
}

/** The Drive file id in the address (/file/d/ID, ?id=ID or /d/ID), or undefined. */
export function driveFileId(address: string | null | undefined): string | undefined {
  const text = address ?? "";
  for (const pattern of [FILE_PATH, ID_QUERY, D_PATH]) {
    const match = pattern.exec(text);
    if (match) return match[1];
  }
  return undefined;
}

/** Drive's direct-download address for the file; the address itself when it names no file. */
export function driveDownloadAddress(address: string): string {
  const id = driveFileId(address);
  return id ? `https://drive.google.com/uc?export=download&id=${id}` : address;
}

/** Drive's thumbnail at width 1200 for the file; the address itself when it names no file. */
export function driveThumbnailAddress(address: string): string {
  const id = driveFileId(address);
  return id ? `https://drive.google.com/thumbnail?id=${id}&sz=w1200` : address;
}
