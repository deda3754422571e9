/** What saving a stored file needs from the page; injected so tests run without a browser. */
export interface DownloadDeps {
  fetch: typeof fetch;
  createObjectURL: (blob: Blob) => string;
  revokeObjectURL: (address: string) => void;
  clickLink: (address: string, name: string) => void;
  openWindow: (address: string) => void;
  later: (run: () => void, ms: number) => void;
}

const RELEASE_AFTER_MS = 10_000;

const browserDeps: DownloadDeps = {
  fetch: (input, init) => fetch(input, init),
  createObjectURL: (blob) => URL.createObjectURL(blob),
  revokeObjectURL: (address) => URL.revokeObjectURL(address),
  clickLink: (address, name) => {
    const link = document.createElement("a");
    link.href = address;
    link.download = name;
    link.rel = "noopener";
    document.body.appendChild(link);
    link.click();
    link.remove();
  },
  openWindow: (address) => void window.open(address, "_blank", "noopener,noreferrer"),
  later: (run, ms) => void setTimeout(run, ms),
};

/**
 * Saves the file at a bucket's temporary address under `name`.
 * WARNING: browsers ignore a link's download name for another origin (the
 * bucket's), so the bytes are fetched and saved from an object address; when
 * the bucket does not allow that, the address opens in a new window instead.
 */
export async function downloadAs(address: string, name: string, deps: DownloadDeps = browserDeps): Promise<void> {
  let blob: Blob;
  try {
    const response = await deps.fetch(address, { credentials: "omit" });
    if (!response.ok) throw new Error(`HTTP ${response.status}`);
    blob = await response.blob();
  } catch {
    deps.openWindow(address);
    return;
  }
  const objectAddress = deps.createObjectURL(blob);
  deps.clickLink(objectAddress, name);
  deps.later(() => deps.revokeObjectURL(objectAddress), RELEASE_AFTER_MS);
}
