// The desktop host injects __HOST_INTERNALS__ before any page script runs;
// outside the host no bridge operation is attempted.

interface HostInternals {
  invoke(operation: string, args?: Record<string, unknown>, options?: unknown): Promise<unknown>;
}

declare global {
  interface Window {
    __HOST_INTERNALS__?: HostInternals;
    __TALVORA_VERSION__?: string;
  }
}

function hostInternals(): HostInternals | undefined {
  if (typeof window === "undefined" || !("__HOST_INTERNALS__" in window)) return undefined;
  return window.__HOST_INTERNALS__;
}

/** Sends one operation to the desktop host; rejects outside the host or with the host's error text. */
export function invokeHost(operation: string, args: Record<string, unknown> = {}): Promise<unknown> {
  const internals = hostInternals();
  if (!internals || typeof internals.invoke !== "function") {
    return Promise.reject(new Error("desktop host bridge unavailable"));
  }
  return internals.invoke(operation, args);
}

/** Asks the host for the program version once and keeps it for the help menu; a plain browser simply has none. */
export async function loadHostVersion(): Promise<void> {
  if (!hostInternals()) return;
  try {
    const version = await invokeHost("plugin:app|version");
    if (typeof version === "string") window.__TALVORA_VERSION__ = version;
  } catch {
    // The help menu shows its fallback line.
  }
}
