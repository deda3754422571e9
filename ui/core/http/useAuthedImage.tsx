import { useEffect, useState, type ImgHTMLAttributes } from "react";
import { fetchAuthedImage } from "./images";

type Loader = (address: string | undefined | null) => Promise<string | undefined>;

const revokeObjectURL = (address: string) => URL.revokeObjectURL(address);

/**
 * A displayable address for `address` through `fetchAuthedImage`. An object address
 * made here is released when the address changes or the component goes away,
 * also when the bytes arrive after that: a page left open for days must not grow.
 */
export function useAuthedImage(address: string | undefined | null, load: Loader = fetchAuthedImage, revoke: (address: string) => void = revokeObjectURL): string | undefined {
  const [shown, setShown] = useState<{ for: string | undefined | null; url: string | undefined }>();

  useEffect(() => {
    let current = true;
    let made: string | undefined;
    load(address).then((url) => {
      // Only addresses made from fetched bytes are ours to release; others pass through.
      const ours = url !== undefined && url !== address && url.startsWith("blob:");
      if (!current) {
        if (ours) revoke(url);
        return;
      }
      if (ours) made = url;
      setShown({ for: address, url });
    });
    return () => {
      current = false;
      if (made) revoke(made);
    };
  }, [address, load, revoke]);

  return shown && shown.for === address ? shown.url : undefined;
}

/** An <img> of an image the server gives only to a signed-in user; shows nothing until it is loaded. */
export function AuthedImage({ src, ...rest }: Omit<ImgHTMLAttributes<HTMLImageElement>, "src"> & { src: string | undefined | null }) {
  const url = useAuthedImage(src);
  return url ? <img src={url} {...rest} /> : null;
}
