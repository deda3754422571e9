import { request, type RequestFn } from "../http/request";
import { translate } from "../i18n/translate";

/** The server's answer to a presign request: where and how to send one file. */
export interface PresignedUpload {
  uploadUrl: string;
  method: string;
  headers?: Record<string, string>;
  /** The stored file's public address; "" when the bucket has none. */
  publicUrl: string;
  key: string;
}

/** What a caller keeps of an upload: `key` is the file's reference, `publicUrl` only where a public image is needed. */
export interface UploadResult {
  publicUrl: string;
  key: string;
}

/** A browser file, or any blob with a name. */
export type UploadableFile = Blob & { readonly name: string };

export interface UploadDeps {
  request: RequestFn;
  fetch: typeof fetch;
}

const FALLBACK_TYPE = "application/octet-stream";
const BODY_EXCERPT = 200;

function hasHeader(headers: Record<string, string>, name: string): boolean {
  const wanted = name.toLowerCase();
  return Object.keys(headers).some((header) => header.toLowerCase() === wanted);
}

/** The error for a bucket that refused the file: its status and the first 200 characters of its text, if any. */
export function bucketRefusal(status: number, body: string): Error {
  const message = translate("Upload rejeitado pelo bucket (HTTP {status}). Verifique credenciais/CORS do R2.", { status });
  return new Error(body.trim() ? `${message} ${body.slice(0, BODY_EXCERPT)}` : message);
}

/**
 * Uploads the file straight to the bucket through a presigned address the
 * server issues for the workspace.
 * WARNING: the bucket request carries no session credential; the address itself is the permission.
 */
export async function uploadFileWith(deps: UploadDeps, workspaceId: string, file: UploadableFile): Promise<UploadResult> {
  const presigned = await deps.request<PresignedUpload>(`/workspaces/${workspaceId}/storage/presign`, {
    method: "POST",
    body: JSON.stringify({ filename: file.name, contentType: file.type || FALLBACK_TYPE, sizeBytes: file.size }),
  });
  const headers: Record<string, string> = { ...(presigned.headers ?? {}) };
  if (!hasHeader(headers, "Content-Type") && file.type) headers["Content-Type"] = file.type;

  let response: Response;
  try {
    response = await deps.fetch(presigned.uploadUrl, { method: presigned.method, headers, body: file, credentials: "omit" });
  } catch {
    throw new Error(translate("Falha de rede ao enviar o arquivo para o bucket."));
  }
  if (!response.ok) {
    const body = await response.text().catch(() => "");
    throw bucketRefusal(response.status, body);
  }
  return { publicUrl: presigned.publicUrl, key: presigned.key };
}

/** Uploads a file of the workspace; resolves with its storage key and public address. */
export function uploadFile(workspaceId: string, file: UploadableFile): Promise<UploadResult> {
  return uploadFileWith({ request, fetch: (input, init) => fetch(input, init) }, workspaceId, file);
}

/** A temporary address from which the browser reads the workspace's stored file directly. */
export async function presignStorageGetWith(requestFn: RequestFn, workspaceId: string, key: string): Promise<string> {
  const answer = await requestFn<{ url: string }>(`/workspaces/${workspaceId}/storage/presign-get`, {
    method: "POST",
    body: JSON.stringify({ key }),
  });
  return answer.url;
}

export function presignStorageGet(workspaceId: string, key: string): Promise<string> {
  return presignStorageGetWith(request, workspaceId, key);
}
