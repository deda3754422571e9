import { useEffect, useState, type ImgHTMLAttributes, type ReactNode } from "react";
import { fetchAuthedImage, stripImgAuthToken } from "../http/images";

const PRIVATE_MARK = "/img/task/";

/** True for task images, which the server gives only to a signed-in user. */
export function isPrivateImage(address: string | null | undefined): boolean {
  return !!address && !address.startsWith("data:") && !address.startsWith("blob:") && address.includes(PRIVATE_MARK);
}

interface SecureImageProps extends Omit<ImgHTMLAttributes<HTMLImageElement>, "src"> {
  src: string | null | undefined;
  /** Shown until the image is ready (an empty box when absent). */
  fallback?: ReactNode;
}

/**
 * An image that may be private: task images are fetched with the session's
 * credential into an object address (released when the address changes or the
 * element goes away); every other address is shown directly.
 * WARNING: a new access token in the address does not fetch again; only a change of the address without it does.
 */
export function SecureImage({ src, fallback, className, ...rest }: SecureImageProps) {
  const privateAddress = isPrivateImage(src) ? stripImgAuthToken(src!) : undefined;
  const [loaded, setLoaded] = useState<{ for: string; shown: string | undefined }>();

  useEffect(() => {
    if (!privateAddress) return;
    let current = true;
    let objectAddress: string | undefined;
    void fetchAuthedImage(privateAddress).then((shown) => {
      if (shown?.startsWith("blob:")) objectAddress = shown;
      if (current) setLoaded({ for: privateAddress, shown });
      else if (objectAddress) URL.revokeObjectURL(objectAddress);
    });
    return () => {
      current = false;
      if (objectAddress) URL.revokeObjectURL(objectAddress);
    };
  }, [privateAddress]);

  const shown = privateAddress ? (loaded?.for === privateAddress ? loaded.shown : undefined) : src || undefined;
  if (!shown) return <>{fallback ?? <span aria-hidden="true" className={`inline-block ${className ?? ""}`} />}</>;
  return <img src={shown} className={className} {...rest} />;
}
