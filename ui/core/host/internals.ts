// Typed access to the objects the desktop host injects before any page script
// runs, and the one module through which the page reaches the host. Their
// presence is the page's one test for running inside the host; every wrapper
// takes them as an argument so tests can hand in a fake.

/** The host's request entry and callback registry (`window.__HOST_INTERNALS__`). */
export interface HostInternals {
  invoke(operation: string, args?: Record<string, unknown>, options?: unknown): Promise<unknown>;
  transformCallback(callback: (payload: unknown) => void, once?: boolean): number;
  unregisterCallback(id: number): void;
  readonly metadata: { readonly currentWindow: { readonly label: string } };
}

/** The page's table of event listeners (`window.__HOST_EVENT_PLUGIN_INTERNALS__`). */
export interface EventPluginInternals {
  unregisterListener(event: string, eventId: number): void;
}

declare global {
  interface Window {
    __HOST_INTERNALS__?: HostInternals;
    /** The program version the host reported, for the help menu. */
    __TALVORA_VERSION__?: string;
  }
}

export type PageGlobals = object;

function pageWindow(): PageGlobals | undefined {
  return typeof window === "undefined" ? undefined : window;
}

/** True when the host injected its bridge into this page (the one presence test). */
export function hostPresent(globals: PageGlobals | undefined = pageWindow()): boolean {
  return globals !== undefined && "__HOST_INTERNALS__" in globals;
}

function isHostInternals(value: unknown): value is HostInternals {
  if (value === null || typeof value !== "object") return false;
  const candidate = value as Partial<HostInternals>;
  return (
    typeof candidate.invoke === "function" &&
    typeof candidate.transformCallback === "function" &&
    typeof candidate.unregisterCallback === "function"
  );
}

/** The injected bridge, or undefined outside the desktop host (then no operation may be attempted). */
export function hostInternals(globals: PageGlobals | undefined = pageWindow()): HostInternals | undefined {
  if (!globals || !("__HOST_INTERNALS__" in globals)) return undefined;
  const value: unknown = Reflect.get(globals, "__HOST_INTERNALS__");
  return isHostInternals(value) ? value : undefined;
}

/** The injected listener table, when the host provides one. */
export function eventPluginInternals(globals: PageGlobals | undefined = pageWindow()): EventPluginInternals | undefined {
  if (!globals || !("__HOST_EVENT_PLUGIN_INTERNALS__" in globals)) return undefined;
  const value: unknown = Reflect.get(globals, "__HOST_EVENT_PLUGIN_INTERNALS__");
  if (value === null || typeof value !== "object") return undefined;
  return typeof (value as Partial<EventPluginInternals>).unregisterListener === "function"
    ? (value as EventPluginInternals)
    : undefined;
}

/** Sends one operation to the desktop host; rejects outside the host or with the host's error text. */
export function invokeHost(operation: string, args: Record<string, unknown> = {}, globals: PageGlobals | undefined = pageWindow()): Promise<unknown> {
  const value: unknown = hostPresent(globals) ? Reflect.get(globals!, "__HOST_INTERNALS__") : undefined;
  const invoke = value !== null && typeof value === "object" ? (value as Partial<HostInternals>).invoke : undefined;
  if (typeof invoke !== "function") return Promise.reject(new Error("desktop host bridge unavailable"));
  return invoke.call(value, operation, args);
}

/** Asks the host for the program version once and keeps it for the help menu; a plain browser simply has none. */
export async function loadHostVersion(): Promise<void> {
  if (!hostPresent()) return;
  try {
    const version = await invokeHost("plugin:app|version");
    if (typeof version === "string") window.__TALVORA_VERSION__ = version;
  } catch {
    // The help menu shows its fallback line.
  }
}
