import { getApiBase, isApiAddress } from "../config/apiBase";
import { getToken, isCookieAuthMode } from "../session/session";

/** The address without any `t` query parameter (a "?" left with nothing after it goes too). */
export function stripImgAuthToken(address: string): string {
  const queryStart = address.indexOf("?");
  if (queryStart < 0) return address;
  const hashStart = address.indexOf("#", queryStart);
  const end = hashStart < 0 ? address.length : hashStart;
  const kept = address
    .slice(queryStart + 1, end)
    .split("&")
    .filter((pair) => pair.split("=")[0] !== "t");
  const query = kept.length ? "?" + kept.join("&") : "";
  return address.slice(0, queryStart) + query + address.slice(end);
}

export interface AuthedImageDeps {
  fetch: typeof fetch;
  getToken: () => string | undefined;
  isCookieAuthMode: () => boolean;
  apiBase: () => string;
  createObjectURL: (blob: Blob) => string;
}

/**
 * A displayable address for a task image that the server gives only to a
 * signed-in user: an object address of the fetched bytes, undefined on failure,
 * and any other address unchanged.
 * WARNING: the credential is sent only to the API server's own origin.
 */
export async function fetchAuthedImageWith(deps: AuthedImageDeps, address: string | undefined | null): Promise<string | undefined> {
  if (!address) return undefined;
  if (address.startsWith("data:") || address.startsWith("blob:") || !address.includes("/img/task/")) return address;
  const token = deps.getToken();
  if (!token || !isApiAddress(address, deps.apiBase())) return address;
  const init: RequestInit = deps.isCookieAuthMode()
    ? { credentials: "include" }
    : { headers: { Authorization: `Bearer ${token}` } };
  try {
    const response = await deps.fetch(stripImgAuthToken(address), init);
    if (!response.ok) return undefined;
    return deps.createObjectURL(await response.blob());
  } catch {
    return undefined;
  }
}

export function fetchAuthedImage(address: string | undefined | null): Promise<string | undefined> {
  return fetchAuthedImageWith(
    {
      fetch: (input, init) => fetch(input, init),
      getToken,
      isCookieAuthMode,
      apiBase: getApiBase,
      createObjectURL: (blob) => URL.createObjectURL(blob),
    },
    address,
  );
}
